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
    const QString statements = QString::fromUtf8(schema.readAll());
    const QString name = QStringLiteral("create-") + path;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString& statement : statements.split(QLatin1Char(';'))) {
            QString code;
            for (const QString& line : statement.split(QLatin1Char('\n'))) {
                if (!line.trimmed().startsWith(QStringLiteral("--")))
                    code += line + QLatin1Char('\n');
            }
            if (ok && !code.trimmed().isEmpty())
                ok = q.exec(code);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
