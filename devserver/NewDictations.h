#pragma once
// New dictations the servlet makes of its own: one created, and the copies a clone or a
// split makes of an existing one.
#include "DataFolder.h"

namespace devserver {

// The next free identifier, from 1000 up.
QString nextDictationID(const DataFolder& data);

// The audio of a dictation a user creates with nothing dictated: a SPHERE header of 1024
// bytes that counts no sample, which the client takes as an empty file.
QByteArray emptyAudio();

// A new dictation holding the record, header and files (Local_<from>.* renamed) of `from`,
// with the record's values of `changed` set; returns its identifier. Locks, status, uploads
// and the review files stay with `from`.
QString copyDictation(DataFolder& data, const QString& from, const QList<std::pair<QString, QString>>& changed);

}  // namespace devserver
