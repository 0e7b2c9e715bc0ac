#pragma once

#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

// Looks into documents the way the tests need: fragments of a block, tables, cell texts.

QList<QTextFragment> fragments(const QTextBlock& block);

// The first table of the document's top level, or null.
QTextTable* firstTable(const QTextDocument& document);

// The text of the cell at (row, column), its paragraphs joined by '\n'.
QString cellText(const QTextTable* table, int row, int column);

// The character format of the fragment that holds `text` in the document; an invalid
// format when no fragment holds it.
QTextCharFormat formatOfText(const QTextDocument& document, const QString& text);

// The first font family the format names, or an empty text.
QString family(const QTextCharFormat& format);

bool isBold(const QTextCharFormat& format);

// The longest stretch of the text without a place to break a line.
qsizetype longestUnbroken(const QString& text);
