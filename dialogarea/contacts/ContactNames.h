#pragma once
// The texts both contact controls make from a field: its kind of contact, and a field's
// values joined into one stored text.
#include "dialogarea/DialogLinks.h"

#include <QString>
#include <QStringList>

namespace contacts {

// "name" without a field; else its label without colons and without a final lower-case "s"
// ('Physicians:' gives 'Physician', 'Address:' 'Addres').
QString PhysicianTypeOf(const dialogarea::Region* objRegion);
// The values joined by CR LF; empty values before the first text leave no separator.
QString JoinFieldValues(const QStringList& values);

// A stored contact line "display||save": the display text and the save text, which keeps the
// second bar ('A||B' gives 'A' and '|B'); false for a line without "||".
bool SplitStoredPair(const QString& sLine, QString& sDisplay, QString& sSave);
// The first stored line's text sets the output; each later one follows after an LF.
void AppendLine(QString& sOut, const QString& sLine, qint32 lIndex);

}  // namespace contacts
