#pragma once
// The demo institution's data that the servlet's requests answer from, beside its header
// lists (DemoInstitution.h): features, templates and their page, QA and pending-reason
// criteria, reviewer lists, dictionaries, printers, pend owners, patients, metrics, the
// start-up message and a newer release, QA defaults for the checked-in sample dictations, and
// the service's documents.
#include <QString>

namespace devserver {

class DataFolder;

// Writes each file only when the folder has none: a file its owner changed is kept. The
// release package, when named, is what the newer release offers.
void seedDemoInstitution(DataFolder& data, const QString& releasePackage = {});
// The user guide and the feature notes the documentation pages serve, kept the same way.
void seedDocumentation(const DataFolder& data);

}  // namespace devserver
