-- The terminal database data/dtu.mdb: the cluster server's terminals as last downloaded,
-- and the one row of local information (server and user the list belongs to, time of the
-- last download).  The build creates the file from this schema; the program never does.
-- Date and time columns hold 'yyyy-MM-dd hh:mm:ss'.
CREATE TABLE terminal (
    ID INTEGER NOT NULL PRIMARY KEY,
    Alias TEXT,
    Status TEXT,
    Owner TEXT,
    LoginTime DATETIME,
    LogoutTime DATETIME,
    SendBytes INTEGER,
    ReceiveBytes INTEGER,
    IP TEXT,
    SN TEXT,
    ComPos INTEGER,
    ComFile TEXT,
    Progress INTEGER,
    ComCounts INTEGER
);
CREATE TABLE local_info (
    ID INTEGER NOT NULL PRIMARY KEY,
    ServerIP TEXT,
    UserName TEXT,
    LastUpdateTime DATETIME
);
