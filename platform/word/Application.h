#pragma once
// The word processor's application object: documents, the selection, options, the
// windows, its events, and the fault that kills the instance.
#include "AddIns.h"
#include "Clipboard.h"
#include "CommandBars.h"
#include "Dialogs.h"
#include "KeyBindings.h"
#include "MacroEditor.h"
#include "Macros.h"
#include "Document.h"
#include "Templates.h"
#include "platform/com/Events.h"
#include "platform/win/Types.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <map>
#include <memory>
#include <optional>
#include <QString>

namespace win {
class HostedInstance;
}

namespace word {

class StoryView;
class AppFrame;
class DocumentFrame;

// The user's settings; they outlast one application object.
struct Options {
    qint32 DeletedTextMark = 1;    // 0 hidden, 1 struck through
    qint32 DeletedTextColor = 6;
    qint32 InsertedTextMark = 3;   // 3 underlined
    qint32 InsertedTextColor = 6;
    qint32 RevisedPropertiesMark = 0;
    qint32 RevisedPropertiesColor = -1;
    qint32 RevisedLinesMark = 3;
    qint32 RevisedLinesColor = -1;
    qint32 CommentsColor = -1;
    qint32 RevisionsBalloonPrintOrientation = 1;
    bool CheckSpellingAsYouType = true;
    bool ConfirmConversions = false;
    bool Pagination = true;
    bool WarnBeforeSavingPrintingSendingMarkup = true;
    qint32 SaveInterval = 10;
    bool AutoFormatAsYouTypeReplaceQuotes = true;
    bool AutoFormatAsYouTypeApplyBulletedLists = true;
    bool AutoFormatAsYouTypeApplyNumberedLists = true;
    bool AllowDragAndDrop = true;
    bool StoreRSIDOnSave = true;
    qint32 DefaultBorderLineStyle = 1;
    qint32 DefaultBorderLineWidth = 4;
    qint32 DefaultBorderColor = kColorAutomatic;
    // By the word processor's folder numbers: 0 documents, 2 user templates, ...
    std::map<qint32, QString> defaultFilePaths;
    QString DefaultFilePath(qint32 kind) const {
        const auto it = defaultFilePaths.find(kind);
        return it == defaultFilePaths.end() ? QString() : it->second;
    }
    void SetDefaultFilePath(qint32 kind, const QString& path) { defaultFilePaths[kind] = path; }
};
Options& userOptions();

// The authors of a document's revisions, each shown or hidden in the view.
class Reviewer {
public:
    explicit Reviewer(QString name) : Name(std::move(name)) {}
    QString Name;
    bool Visible = true;
};

class Reviewers {
public:
    qint32 Count() const { return qint32(m_reviewers.size()); }
    std::shared_ptr<Reviewer> Item(qint32 index) const;
    // 5850 for a name that has made no revision.
    std::shared_ptr<Reviewer> Item(const QString& name) const;
    // Adds the authors of the document's revisions, and those who tracked an edit in it since
    // it opened, that are not listed yet.
    void update(const Document& document);

private:
    std::vector<std::shared_ptr<Reviewer>> m_reviewers;
};

constexpr qint32 kMinimumZoom = 10, kMaximumZoom = 500;

class View {
public:
    qint32 Type = 1;
    bool WrapToWindow = true;
    bool ShowHiddenText = false;
    bool ShowRevisionsAndComments = true;
    qint32 RevisionsView = 0;
    qint32 SplitSpecial = 0;
    struct { qint32 Percentage = 100; } Zoom;
    word::Reviewers& Reviewers() { return m_reviewers; }

private:
    friend class Window;
    word::Reviewers m_reviewers;
};

// The custom dictionaries, kept with the user's settings; the word processor takes ten.
class Dictionary {
public:
    Dictionary(QString path) : m_path(std::move(path)) {}
    QString Name() const;
    QString Path() const;
    QString FullName() const { return m_path; }
    void Delete();

private:
    QString m_path;
};

class CustomDictionaries {
public:
    qint32 Count() const;
    std::shared_ptr<Dictionary> Item(qint32 index) const;
    std::shared_ptr<Dictionary> Add(const QString& path);
    std::shared_ptr<Dictionary> ActiveCustomDictionary() const;
    void SetActiveCustomDictionary(const std::shared_ptr<Dictionary>& dictionary);
};

// A window's frame on the screen, as a document's window and the application's main window
// offer it: its state (0 normal, 1 maximised, 2 minimised) and its rectangle in points.
class WindowFrame {
public:
    virtual ~WindowFrame() = default;
    virtual qint32 WindowState() const = 0;
    virtual void SetWindowState(qint32 state) = 0;
    double Left() const { return framePoints().left(); }
    double Top() const { return framePoints().top(); }
    double Width() const { return framePoints().width(); }
    double Height() const { return framePoints().height(); }
    void SetLeft(double points) { moveFrame(QPointF(points, framePoints().top())); }
    void SetTop(double points) { moveFrame(QPointF(framePoints().left(), points)); }
    void SetWidth(double points) { resizeFrame(QSizeF(points, framePoints().height())); }
    void SetHeight(double points) { resizeFrame(QSizeF(framePoints().width(), points)); }

protected:
    virtual QRectF framePoints() const = 0;
    virtual void moveFrame(QPointF topLeft) = 0;
    virtual void resizeFrame(QSizeF size) = 0;
};

// A document's window: its view of the story and the screen geometry of ranges.
class Window : public WindowFrame {
public:
    explicit Window(std::shared_ptr<word::Document> document);
    ~Window();
    std::shared_ptr<word::Document> Document() const { return m_document.lock(); }
    QString Caption() const;
    void SetCaption(const QString& caption);
    // The frame's title: the window's caption and the application's.
    QString FrameTitle() const;
    word::View& View();
    qint32 WindowState() const override;
    void SetWindowState(qint32 state) override;
    bool Visible() const;
    void SetVisible(bool visible);
    void SetFocus();
    // The pane's scroll position, 0 to 100.
    qint32 VerticalPercentScrolled() const;
    void SetVerticalPercentScrolled(qint32 percent);
    bool DisplayHorizontalScrollBar() const;
    void SetDisplayHorizontalScrollBar(bool on);
    bool DisplayVerticalScrollBar() const;
    void SetDisplayVerticalScrollBar(bool on);
    // The stand-in has no ribbon.
    void ToggleRibbon() {}
    void ScrollIntoView(const RangePtr& range);
    // The screen rectangle of the range in pixels; fails when it is not on the screen.
    void GetPoint(qint32& left, qint32& top, qint32& width, qint32& height, const RangePtr& range);
    // The same, none when it is not on the screen: a caller that asks many times a second (the
    // playing word's frame) gets the answer without an error thrown.
    std::optional<QRect> ScreenRect(const RangePtr& range);
    void Activate();
    // The windows others find through the window service: the frame "OpusApp" titled with
    // FrameTitle, its document window "_WwB" with the caption, and the edit window "_WwG"
    // (tied to the view widget) with two "ScrollBar" children.
    quintptr hWnd() const { return m_frame; }
    quintptr editWindow() const { return m_edit; }
    // The view widget (for the editor's framer); reflects the story and the view settings.
    StoryView* widget() const { return m_widget.get(); }
    // Applies the view settings after they were changed.
    void refresh();
    // The window of its own the view shows in (File > New or Open of a shown instance); none
    // while something embeds the view.
    DocumentFrame* ownFrame() const { return m_ownFrame; }

private:
    QRectF framePoints() const override;
    void moveFrame(QPointF topLeft) override;
    void resizeFrame(QSizeF size) override;
    void retitle();
    std::weak_ptr<word::Document> m_document;
    QString m_caption;
    quintptr m_frame = 0;
    quintptr m_documentWindow = 0;
    quintptr m_edit = 0;
    word::View m_view;
    std::unique_ptr<StoryView> m_widget;
    // The window the view shows in when a shown word processor opens the document for the user.
    DocumentFrame* m_ownFrame = nullptr;
};

class Selection {
public:
    explicit Selection(Application& application) : m_application(application) {}
    qint32 Start() const;
    qint32 End() const;
    void SetRange(qint32 start, qint32 end);
    RangePtr Range() const;
    QString Text() const;
    void SetText(const QString& text);
    std::shared_ptr<word::Font> Font() const { return Range()->Font(); }
    std::shared_ptr<word::Find> Find() const;
    Items<word::Range> Words() const { return Range()->Words(); }
    Items<Table> Tables() const { return Range()->Tables(); }
    void WholeStory();
    void Collapse(qint32 direction = 1);
    // Moves or extends by count units of 1 (character) or 2 (word); extend 1 keeps the anchor
    // and moves the active end, which is the end unless an extension to the left made it the start.
    qint32 MoveLeft(qint32 unit = 1, qint32 count = 1, qint32 extend = 0);
    qint32 MoveRight(qint32 unit = 1, qint32 count = 1, qint32 extend = 0);
    // To the start (or end) of 5 the line, 6 the story.
    void HomeKey(qint32 unit = 6, qint32 extend = 0);
    void EndKey(qint32 unit = 6, qint32 extend = 0);
    // Moves or extends by count units of 4 (paragraph), 5 (line) or 7 (screen), as the
    // view's keys do: a line keeps its place across. Lines and screens are those of the
    // document's window (4605 for a document without one).
    qint32 MoveUp(qint32 unit = 5, qint32 count = 1, qint32 extend = 0);
    qint32 MoveDown(qint32 unit = 5, qint32 count = 1, qint32 extend = 0);
    void TypeText(const QString& text);
    void TypeParagraph();
    void TypeBackspace();
    void InsertBefore(const QString& text);
    void InsertAfter(const QString& text);
    void InsertParagraphAfter();
    void InsertXML(const QString& xml);
    // 3 a section break.
    void InsertBreak(qint32 type);
    // Splits the table above the selection's row by a paragraph of its own.
    void SplitTable();
    qint32 Delete(qint32 unit = 1, qint32 count = 1);
    // Inserts a rich-text or plain-text file's text, formats and bookmarks at the selection.
    void InsertFile(const QString& fileName);
    // Replaces the selection by what Copy put on the clipboard.
    void Paste();
    void Copy() const { Range()->Copy(); }
    qint32 Expand(qint32 unit = 2);
    qint32 EndOf(qint32 unit = 2, qint32 extend = 0);
    qint32 MoveEnd(qint32 unit = 1, qint32 count = 1);

    // Raised through the application's WindowSelectionChange so far (the view tells the
    // user's actions that moved nothing from those that did).
    quint64 changes() const { return m_changes; }
    // Replaces the selection by text (with its own formats, or the typing format): while
    // revisions are tracked the deleted text stays and the new text follows it.
    void replaceWith(const QString& text, const std::vector<CharFormat>* formats, const QString& step);

private:
    friend class Application;
    DocumentPtr document() const;
    void place(const DocumentPtr& document, qint32 start, qint32 end);
    // To another document: the one left keeps its selection, and one activated again gets
    // its own back, as each window of the word processor keeps its selection.
    void switchTo(const DocumentPtr& document);
    void forget(const Document* document);
    void changedFrom(const Document* document, qint32 start, qint32 end);
    qint32 extendBy(qint32 unit, qint32 count, qint32 direction);
    qint32 moveVertically(qint32 unit, qint32 count, qint32 extend, int direction);
    // The active end moved to a position, the other end kept when extending.
    void moveActiveEnd(qint32 to, qint32 extend);
    quint64 m_changes = 0;
    bool m_startActive = false;
    Application& m_application;
    std::weak_ptr<Document> m_document;
    AnchorPtr m_start;
    AnchorPtr m_end;
    std::map<const Document*, std::pair<AnchorPtr, AnchorPtr>> m_kept;
};

class Documents {
public:
    explicit Documents(Application& application) : m_application(application) {}
    qint32 Count() const;
    DocumentPtr Item(qint32 index) const;
    DocumentPtr Item(const QString& name) const;
    // A new empty document; with visible false it gets no window.
    DocumentPtr Add(const QString& templatePath = {}, bool visible = true);
    DocumentPtr Open(const QString& fileName, bool visible = true);

private:
    friend class Application;
    friend class Document;
    Application& m_application;
    std::vector<DocumentPtr> m_documents;
};

// Faults a test can inject, beside the instance's death.
struct Faults {
    bool refuseRanges = false;           // every new range fails
    bool getPointFails = false;          // no screen rectangle for any range
    qint32 saveError = 0;                // err::FilePermission or err::SaveFailed on every save
    bool duplicateRevisionIndex = false; // the second revision reports the first one's index
    bool revisionStartAfterEnd = false;  // revision ranges report their ends swapped
    bool busy = false;                   // every call is refused as by a program in a dialog
};

class Application : public WindowFrame {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    word::Documents& Documents();
    word::COMAddIns& COMAddIns() { check(); return m_addIns; }
    word::CommandBars& CommandBars() { check(); return m_commandBars; }
    word::Dialog Dialogs(qint32 type) { check(); return word::Dialog(type, this); }
    word::VBE VBE() { check(); return word::VBE(m_version, m_macroEditor); }
    // The template whose key bindings KeyBindings gives (the Normal template until set).
    QString CustomizationContext() const;
    void SetCustomizationContext(const std::shared_ptr<Template>& context) { check(); m_context = context->FullName(); }
    word::KeyBindings& KeyBindings() { return keyBindingsOf(CustomizationContext()); }
    QVariant Run(const QString& macro, const QVariantList& arguments = {}) { check(); return runMacro(macro, arguments); }
    // Reads the user's AutoCorrect list and connects the add-ins registered to load at
    // start (load behaviour 3), as a start does.
    void Start();
    DocumentPtr ActiveDocument() const;
    std::shared_ptr<Window> ActiveWindow() const;
    word::Selection& Selection();
    word::Options& Options() { check(); return userOptions(); }
    word::CustomDictionaries CustomDictionaries() const { check(); return {}; }
    word::AutoCorrect& AutoCorrect() { check(); return userAutoCorrect(); }
    // The template at a path, and the Normal template in the user-templates folder
    // (DefaultFilePath(2)).
    std::shared_ptr<Template> Templates(const QString& path) const { check(); return std::make_shared<Template>(path); }
    std::shared_ptr<Template> NormalTemplate() const;

    QString Version() const { check(); return m_version; }
    void SetVersion(const QString& version) { m_version = version; }
    QString UserName() const { check(); return m_userName; }
    void SetUserName(const QString& name) { check(); m_userName = name; }
    QString Caption() const { check(); return m_caption; }
    // The frames' titles follow.
    void SetCaption(const QString& caption);
    bool ScreenUpdating() const { check(); return m_screenUpdating; }
    void SetScreenUpdating(bool on);
    void ScreenRefresh();
    bool Visible() const { check(); return m_visible; }
    void SetVisible(bool on) { check(); m_visible = on; }
    // The version followed by ".0" unless a build was set.
    QString Build() const { check(); return m_build.isEmpty() ? m_version + QStringLiteral(".0") : m_build; }
    void SetBuild(const QString& build) { m_build = build; }
    bool ShowWindowsInTaskbar = true;
    qint32 FeatureInstall = 0;
    qint32 DisplayAlerts() const { check(); return m_displayAlerts; }
    void SetDisplayAlerts(qint32 value) { check(); m_displayAlerts = value; }
    // Ends the instance normally: its process ends with exit code 0.
    void Quit(bool saveChanges = false);
    // Closes each document with changes that the user has open in a window of its own,
    // asking first as its File > Close does; false when the user kept one open (Cancel).
    bool closeChangedDocumentWindows();

    // ---- The application's own main window ("OpusApp", titled with Caption, hidden
    // until a caller shows it).
    quintptr hWnd() const;
    qint32 WindowState() const override;
    void SetWindowState(qint32 state) override;

    com::Event<> QuitEvent;
    com::Event<DocumentPtr, bool&> DocumentBeforeClose;
    // The selection moved: by the user in a view, or by a call that changed it.
    com::Event<word::Selection&> WindowSelectionChange;

    // Fault injection: the instance dies, its process ending as a crash
    // (STATUS_ACCESS_VIOLATION); every later call fails with an automation error, and Died
    // is raised once. Terminating its process from the host kills it the same way, with
    // the exit code the terminate gave. With DW20.txt in the module folder the crash
    // starts QNMTDW20 first (ErrorReporter.h).
    void Kill();
    bool alive() const { return m_alive; }
    com::Event<> Died;
    // The instance's process, the id to report as the word processor's (a hosted one: its
    // windows stay the editor's process's); it still opens after the instance ended, so
    // watchers read its exit code.
    win::DWORD processId() const;
    void check() const;
    // The error a call on an ended word processor gets, or on a document that outlived it.
    [[noreturn]] static void raiseEnded();
    word::Faults& faults() { return m_faults; }
    Clip& clipboard() { return m_clipboard; }

private:
    friend class Document;
    friend class word::Documents;
    friend class word::Selection;
    QRectF framePoints() const override;
    void moveFrame(QPointF topLeft) override;
    void resizeFrame(QSizeF size) override;
    void activate(const DocumentPtr& document);
    void closed(const Document* document);
    void die(win::DWORD exitCode);

    word::Documents m_documents{*this};
    word::COMAddIns m_addIns{*this};
    word::CommandBars m_commandBars;
    QString m_context;
    word::Selection m_selection{*this};
    std::weak_ptr<Document> m_active;
    QString m_version = QStringLiteral("12.0");
    QString m_build;
    QString m_userName = QStringLiteral("User");
    QString m_caption = QStringLiteral("Microsoft Word");
    bool m_screenUpdating = true;
    bool m_visible = true;
    qint32 m_displayAlerts = -1;
    bool m_alive = true;
    word::Faults m_faults;
    Clip m_clipboard;
    qint32 m_untitled = 0;
    std::unique_ptr<win::HostedInstance> m_process;
    std::unique_ptr<AppFrame> m_frame;
    word::MacroEditorWindow m_macroEditor;
    std::vector<com::Subscription> m_builtInBars;   // the own actions of the built-in bars
};

}  // namespace word
