#pragma once
// The demo institution's lists (the answer to request 402): its header definitions with the
// rules that choose one for a dictation, its pick lists and date formats. The demo run seeds
// them into the servlet's data folder, and the road tests serve the same lists.
#include <QByteArray>

namespace devserver {

class DataFolder;

// One header, 1, for every dictation: the patient, the dictation (speaker and work type from
// the pick lists, the copy-to list) and a grid of the patient's visits and orders. One only:
// the editor's header forms share the main window's controls, so two headers that show the
// same field cannot both be built.
QByteArray demoLists();

// Writes lists/Lists.xml when the folder has none or an older generation of it; a list the
// folder's owner edited (one not marked as generated) is kept.
void seedDemoLists(DataFolder& data);

}  // namespace devserver
