#pragma once

// One submission on the wire: the ticket, a pause, every file uploaded under the ticket's
// name with a pause after each, and the commit, which is sent only when every upload went
// out whole.

#include "cluster/protocol/cluster_connection.h"
#include "cluster/protocol/cluster_log.h"
#include "cluster/protocol/cluster_records.h"

#include <QStringList>

enum class submission_end {
    committed,
    not_open,      // no connection: nothing was sent
    no_ticket,     // the ticket did not come or could not be used
    upload_failed, // a file did not go out whole: no commit
    commit_failed, // the commit could not be written
};

submission_end run_submission(ClusterConnection& connection, const QStringList& files,
                              cluster_command commitCode, const cluster_log& log);
