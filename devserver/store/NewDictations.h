#pragma once
// New dictations the servlet makes of its own: one created, and the copies a clone or a
// split makes of an existing one.
#include "DataFolder.h"

#include <QTemporaryDir>
#include <memory>

namespace devserver {

// The next free identifier, from 1000 up.
QString nextDictationID(const DataFolder& data);

// The audio of a dictation a user creates with nothing dictated: a SPHERE header of 1024
// bytes that counts no sample, which the client takes as an empty file.
QByteArray emptyAudio();

// The audio offsets of a dictation's segment as its .off file holds them (an end of 0 runs
// to the audio's end).
QByteArray audioOffsets(const QString& start, const QString& end);

// The files the client downloads beside new audio (created, or a clone's), by extension: its
// starting speed (.aux, -1 keeps the user's own) and its offsets (.off, the whole audio).
QList<std::pair<QString, QByteArray>> newAudioCompanions();

// What a copy is: a part of the work, which goes on from where its source stands (a split's
// part), or new work of the same audio (a clone).
enum class CopyOf { PartOfTheWork, NewWork };

// A copy of a dictation's record, header and files (Local_<from>.*), made in the staging
// folder before it has an identifier, so that making it holds nothing of the queue but its
// source; what is not put in place goes with it. Locks, status, uploads, the review files
// and the record's values the servlet keeps (OwnRecordValues.h) stay with `from`; new work
// takes the audio alone of the files and none of the record's progress.
class StagedCopy {
public:
    // Throws std::runtime_error when the copy cannot be written.
    StagedCopy(const DataFolder& data, const QString& from, CopyOf copy);
    // Puts the copy in the queue as a new dictation, under the next free identifier, with the
    // record's values of `changed` set; returns its identifier.
    QString place(DataFolder& data, const QList<std::pair<QString, QString>>& changed);

private:
    QString m_from;
    QList<std::pair<QString, QString>> m_values;  // the record's, as staged
    std::unique_ptr<QTemporaryDir> m_folder;
};

// A copy staged and put in place at once.
QString copyDictation(DataFolder& data, const QString& from, CopyOf copy, const QList<std::pair<QString, QString>>& changed);

}  // namespace devserver
