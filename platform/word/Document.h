#pragma once
// A document open in the stand-in: its main story, revisions, bookmarks, tables, custom
// properties, attached template and files.
#include "KeyBindings.h"
#include "Range.h"

#include <QVariant>

class QPrinter;

namespace word {

class Application;
class Window;

class Bookmark {
public:
    Bookmark(DocumentPtr document, QString name) : m_document(std::move(document)), m_name(std::move(name)) {}
    QString Name() const { return m_name; }
    qint32 Start() const;
    qint32 End() const;
    void SetStart(qint32 position);
    void SetEnd(qint32 position);
    RangePtr Range() const;
    void Select();
    // Removes the bookmark; its text stays.
    void Delete();

private:
    const BookmarkEntry& entry() const;
    DocumentPtr m_document;
    QString m_name;
};

class Bookmarks {
public:
    explicit Bookmarks(DocumentPtr document) : m_document(std::move(document)) {}
    qint32 Count() const;
    std::shared_ptr<Bookmark> Item(const QString& name) const;
    std::shared_ptr<Bookmark> Item(qint32 index) const;
    bool Exists(const QString& name) const;
    std::shared_ptr<Bookmark> Add(const QString& name, const RangePtr& range);
    Items<Bookmark> all() const;

private:
    DocumentPtr m_document;
};

class Revision {
public:
    Revision(DocumentPtr document, qint32 index, RevisionSpan span);
    qint32 Index() const;
    qint32 Type() const { return qint32(m_span.mark.type); }
    QString Author() const { return m_span.mark.author; }
    QDateTime Date() const { return m_span.mark.date; }
    RangePtr Range() const;
    void Accept();
    void Reject();

private:
    DocumentPtr m_document;
    qint32 m_index;
    RevisionSpan m_span;
};

class CustomDocumentProperty {
public:
    CustomDocumentProperty(DocumentPtr document, QString name) : m_document(std::move(document)), m_name(std::move(name)) {}
    QString Name() const { return m_name; }
    QVariant Value() const;
    void SetValue(const QVariant& value);
    qint32 Type() const;
    void Delete();

private:
    CustomProperty& entry() const;
    DocumentPtr m_document;
    QString m_name;
};

class CustomDocumentProperties {
public:
    explicit CustomDocumentProperties(DocumentPtr document) : m_document(std::move(document)) {}
    qint32 Count() const;
    std::shared_ptr<CustomDocumentProperty> Item(const QString& name) const;
    std::shared_ptr<CustomDocumentProperty> Item(qint32 index) const;
    std::shared_ptr<CustomDocumentProperty> Add(const QString& name, bool linkToContent, const QVariant& value,
                                                qint32 type = 4);

private:
    DocumentPtr m_document;
};

class Section {
public:
    explicit Section(RangePtr range) : m_range(std::move(range)) {}
    RangePtr Range() const { return m_range; }

private:
    RangePtr m_range;
};

// SaveAs formats.
enum class SaveFormat : qint32 { Native = 0, Text = 2, Rtf = 6 };

struct SaveOptions {
    qint32 encoding = 1252;
    bool insertLineBreaks = false;
    bool allowSubstitutions = true;
    qint32 lineEnding = 0;   // 0 CR LF
    // A rich-text copy that leaves this machine: no local folder in it (rtf::write).
    bool withoutLocalPaths = false;
    // The user's Save As: the document becomes the file saved, a plain-text one too.
    bool renamesDocument = false;
};

class Document : public std::enable_shared_from_this<Document> {
    friend class word::Application;

public:
    Document(word::Application& application, QString fullName);

    word::Application& Application() const;
    Story& story() { return m_story; }
    const Story& story() const { return m_story; }

    QString Name() const;
    QString Path() const;
    QString FullName() const { return m_fullName; }
    // False also while a template's key bindings differ from those last loaded or saved.
    bool Saved() const;
    void SetSaved(bool saved) {
        m_saved = saved;
        if (!saved) ++m_changes;
    }
    // How many times the document has been changed since it was made: unlike Saved, a save
    // does not set it back, so a caller can tell whether anything changed since a moment.
    qint64 ChangeCount() const { return m_changes; }

    RangePtr Range();
    RangePtr Range(qint32 start, qint32 end);
    RangePtr Content() { return Range(); }
    Items<word::Range> Words() { return Range()->Words(); }
    Items<word::Range> Characters() { return Range()->Characters(); }
    Items<Table> Tables() { return Range()->Tables(); }
    std::shared_ptr<Table> AddTable(const RangePtr& at, qint32 rows, qint32 columns);
    // Parts of the story between section breaks (character 12).
    Items<Section> Sections();
    // The stand-in holds no drawings.
    qint32 ShapesCount() const { check(); return 0; }
    qint32 InlineShapesCount() const { check(); return 0; }
    // The undo list: each action of the user or call of the object model is one step.
    // False when fewer than times steps could be undone (or redone).
    bool Undo(qint32 times = 1);
    bool Redo(qint32 times = 1);
    void UndoClear();
    // The edits made while a group lives are one step, named for the undo list; typing
    // groups that follow one another at the caret join one step up to a word's end: the
    // first character of a word after a space or a mark opens the next step, so Undo takes
    // back a word at a time. Backspace groups that follow one another join one step
    // whatever they take, as a run of the key is undone at once. A step that Undo or Redo
    // has gone over takes no more typing.
    class UndoGroup {
    public:
        UndoGroup(Document& document, QString name);
        ~UndoGroup();
        UndoGroup(const UndoGroup&) = delete;
        UndoGroup& operator=(const UndoGroup&) = delete;

    private:
        Document& m_document;
    };
    static inline const QString kTypingStep = QStringLiteral("Typing"), kBackspaceStep = QStringLiteral("Backspace");
    word::Bookmarks Bookmarks() { return word::Bookmarks(shared_from_this()); }
    Items<Revision> Revisions() { return Range()->Revisions(); }
    word::CustomDocumentProperties CustomDocumentProperties() { return word::CustomDocumentProperties(shared_from_this()); }

    bool TrackRevisions() const { return m_story.trackRevisions; }
    void SetTrackRevisions(bool on) { m_story.trackRevisions = on; }
    // One setting with its window's View.ShowRevisionsAndComments, as the word processor keeps
    // them: whichever was written last decides whether the markup shows.
    bool ShowRevisions() const;
    void SetShowRevisions(bool on);
    void AcceptAllRevisions();
    void RejectAllRevisions();

    // -1 none, 0 tracked changes only, 1 comments only, 2 form fields only, 3 reading only.
    qint32 ProtectionType() const;
    // 4605 when protected by a type; type -1 with the style lock restricts formatting alone.
    void Protect(qint32 type, const QString& password = {}, bool enforceStyleLock = false);
    // Whether the protection restricts the formatting.
    bool EnforceStyle() const { return m_enforceStyle; }
    // 4605 when not protected, 5485 for a wrong password.
    void Unprotect(const QString& password = {});

    // The words of the main text that the dictionaries do not know; deleted and hidden
    // text is not checked.
    Items<word::Range> SpellingErrors();
    // The interactive check: modal, returning when closed; the document counts as checked.
    void CheckSpelling();
    // Who tracked an edit while the document was open, kept when the edit itself is gone (a
    // blank typed and erased again): the view lists them among its reviewers.
    const QStringList& TrackedEditors() const { return m_trackedEditors; }
    bool SpellingChecked() const { check(); return m_spellingChecked; }
    void SetSpellingChecked(bool value) { check(); m_spellingChecked = value; }
    bool GrammarChecked() const { check(); return m_grammarChecked; }
    void SetGrammarChecked(bool value) { check(); m_grammarChecked = value; }

    QString AttachedTemplate() const { return m_story.attachedTemplate; }
    void SetAttachedTemplate(const QString& path) { m_story.attachedTemplate = path; }
    // A late-bound call of a public procedure of the attached template's code.
    QVariant CallByName(const QString& procedure, const QVariantList& arguments) {
        check();
        return callTemplateProcedure(AttachedTemplate(), procedure, arguments);
    }

    std::shared_ptr<Window> ActiveWindow() const;
    // Whether the application's selection lies in this document.
    bool active() const;

    void Activate();
    void Save();
    void SaveAs(const QString& fileName, SaveFormat format = SaveFormat::Native, const SaveOptions& options = {});
    // Prints the document as the view shows it into a PDF file.
    void PrintOut(const QString& outputFileName);
    // Prints the document as the view shows it on the system's printer of that name.
    void PrintOutOn(const QString& printerName);
    // Lays the document out on the printer's pages as the view shows it: the print and its
    // preview alike.
    void PrintTo(QPrinter& printer);
    // False when a handler of the application's DocumentBeforeClose kept it open.
    bool Close(bool saveChanges = false);

    // Edits of the object model go through here, so tracked revisions and the saved
    // flag follow every change.
    void insertText(qint32 position, const QString& text, const CharFormat& format);
    // Characters that carry their own formats (a paste), marked as an insertion while tracking.
    void insertFormatted(qint32 position, const QString& text, const std::vector<CharFormat>& formats);
    void deleteText(qint32 start, qint32 end);
    CharFormat typingFormat(qint32 position) const;
    // Checks the instance still lives; every member calls it.
    void check() const;

    // The file a later Save writes, and its format.
    void setFile(const QString& fullName, SaveFormat format);
    void setWindow(std::shared_ptr<Window> window) { m_window = std::move(window); }

private:
    struct UndoStep {
        QString name;
        std::vector<StoryChange> changes;
        Span selectionBefore;
        Span selectionAfter;
        // A typing step's last character typed; typing that follows joins it while open.
        QChar lastTyped{};
        bool open = true;
    };
    void record(const StoryChange& change);
    // Takes the last step of from back, keeping its reverse in to.
    void revert(std::vector<UndoStep>& from, std::vector<UndoStep>& to);
    bool revert(std::vector<UndoStep>& from, std::vector<UndoStep>& to, qint32 times);
    Span selectionSpan() const;
    // Inserts the piece, its runs marked as an insertion while tracking.
    void insertMarked(qint32 position, Piece piece);

    std::vector<UndoStep> m_undo;
    std::vector<UndoStep> m_redo;
    UndoStep m_group;
    qint32 m_groupDepth = 0;
    UndoStep* m_replaying = nullptr;
    std::shared_ptr<Window> m_window;
    // Null once the application has ended.
    word::Application* m_application;
    Story m_story;
    QString m_fullName;
    SaveFormat m_format = SaveFormat::Rtf;
    bool m_saved = true;
    qint64 m_changes = 0;
    bool m_showRevisions = true;
    qint32 m_protection = -1;
    bool m_enforceStyle = false;
    bool m_spellingChecked = false;
    bool m_grammarChecked = false;
    QString m_password;
    QStringList m_trackedEditors;
};

}  // namespace word
