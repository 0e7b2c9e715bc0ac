/*
 * Carries out a submission as a fixed sequence on one open connection: request a ticket, upload
 * the files one after another, then commit. The ticket ties the steps together, its name heading
 * each upload and its bytes closing the submission.
 */
#include "cluster/protocol/cluster_submission.h"

#include "cluster/protocol/cluster_exchanges.h"

submission_end run_submission(ClusterConnection& connection, const QStringList& files,
                              cluster_command commitCode, const cluster_log& log) {
    if (!connection.isOpen())
        return submission_end::not_open;
    const cluster_exchange::ticket_result answer =
        cluster_exchange::request_ticket(connection, log);
    if (!answer.ticket)
        return submission_end::no_ticket;
    connection.pause(connection.timing().submission_pause_ms);
    bool everyUploadWent = true;
    // A failed file does not end the loop: if the second of three is missing, the first and third
    // are still uploaded, but no commit follows. An empty list goes straight to the commit.
    for (const QString& file : files) {
        if (!cluster_exchange::upload_file(connection, answer.ticket->name, file, log))
            everyUploadWent = false;
        connection.pause(connection.timing().submission_pause_ms);
    }
    if (!everyUploadWent)
        return submission_end::upload_failed;
    if (!cluster_exchange::commit(connection, commitCode, answer.ticket->bytes))
        return submission_end::commit_failed;
    return submission_end::committed;
}
