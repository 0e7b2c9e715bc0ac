/*
 * Builds a SQLite database by running the schema file's statements one by one, stopping at the
 * first failure.
 */
#include "cluster/support/terminal_database_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

bool create_terminal_database(const QString& path) {
    QFile schema(QStringLiteral(LED_TERMINAL_SCHEMA));
    if (!schema.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(path).path()))
        return false;
    // Comments first: they may hold a ';' of their own.
    QString statements;
    for (const QString& line : QString::fromUtf8(schema.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QStringLiteral("--")))
            statements += line + QLatin1Char('\n');
    }
    // The path in the connection name keeps databases at different paths from replacing each
    // other's connection.
    const QString name = QStringLiteral("create-") + path;
    bool ok = true;
    {
        // The inner scope destroys the query and the handle before removeDatabase, which needs the
        // connection to be out of use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString& statement : statements.split(QLatin1Char(';'))) {
            if (ok && !statement.trimmed().isEmpty())
                ok = q.exec(statement);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
