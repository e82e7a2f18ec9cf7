#pragma once
// The removal of tracked changes from a dictation's RTF text, as if every change had been
// accepted: revision identifiers, authors, dates and numbering-revision properties go,
// deleted runs and the revision-author table are cut out, inserted text stays. The link
// preview applies it to the text it shows and to the file an amendment rewrites.
#include <QString>

namespace addendum {

// The four passes over the revision control words, then the group cutting.
QString RemoveTrackChangesTags(const QString& sText);
// The deleted runs and the revision table, cut by brace matching.
QString RemoveTrackChangesGroupTags(const QString& sText);

}  // namespace addendum
