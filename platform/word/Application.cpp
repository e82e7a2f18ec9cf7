/*
 * Runs the word processor's object model: the application's life, its documents, reviewers, custom
 * dictionaries, windows and the selection. Documents::Add and Open put a document in the list,
 * give it a window if asked and activate it; activation reaches Selection::switchTo, which
 * restores that document's own selection. Most calls pass through Application::check first, so an
 * ended or busy application raises instead of answering. Selection edits go through the document,
 * a range or the story and then set the selection anew, which fires WindowSelectionChange when
 * something moved. Options and dictionaries are process-wide, not per application.
 */
#include "Application.h"
#include "TemplateKeyFile.h"

#include "AppFrame.h"
#include "AutoCorrectFile.h"
#include "DocumentFrame.h"
#include "BuiltInBars.h"
#include "DocumentFiles.h"
#include "LoadedTemplates.h"
#include "MacroFiles.h"
#include "Spelling.h"
#include "ErrorReporter.h"
#include "Tables.h"
#include "StoryView.h"
#include "story/WordBreak.h"

#include "platform/runtime/Clock.h"
#include "platform/win/HostedInstances.h"
#include "platform/win/Windows.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

namespace word {

// One object for the whole process, so a change shows in the windows of every Application at their
// next refresh.
Options& userOptions() {
    static Options options;
    return options;
}

// ---- Application

Application::Application()
    : m_process(std::make_unique<win::HostedInstance>(QStringLiteral("Winword.exe"), [this](win::UINT exitCode) { die(exitCode); })),
      m_frame(std::make_unique<AppFrame>(m_caption)),
      m_macroEditor([this] { return loadedTemplates(*this); }),
      m_builtInBars(addBuiltInBars(m_commandBars, m_macroEditor)) {}
// The documents still open let go of their macro projects, and of this application: one that
// a holder keeps beyond it (a browser's view of a template) answers as an ended word
// processor's document.
Application::~Application() {
    for (const DocumentPtr& d : m_documents.m_documents) {
        CloseMacroProjects(d->FullName(), d->AttachedTemplate());
        d->m_application = nullptr;
    }
}

win::DWORD Application::processId() const { return m_process->processId(); }

void Application::raiseEnded() {
    rt::raise(err::AutomationError, QStringLiteral("Automation error\r\nThe remote procedure call failed."));
}

// The ended state is tested before the busy one, so a dead application reports the failed call
// even while its busy fault is set.
void Application::check() const {
    if (!m_alive) raiseEnded();
    if (m_faults.busy) rt::raise(err::CallRejected, QStringLiteral("Call was rejected by callee."));
}

// The reporter is started first, while the process id still belongs to a running process.
void Application::Kill() {
    StartErrorReporter(processId());
    die(win::STATUS_ACCESS_VIOLATION);
}

// The process ends before Died is raised, so a watcher told of it reads the exit code.
void Application::die(win::DWORD exitCode) {
    // Clearing the flag before anything else makes Died fire at most once: a second call, even
    // from a Died handler or after Quit, returns here.
    if (!m_alive) return;
    m_alive = false;
    m_process->end(exitCode);
    Died.fire();
}

std::shared_ptr<Template> Application::NormalTemplate() const {
    check();
    return std::make_shared<Template>(UserTemplatesFolder() + QStringLiteral("/Normal.dot"));
}

QString Application::CustomizationContext() const {
    check();
    return m_context.isEmpty() ? NormalTemplate()->FullName() : m_context;
}

Documents& Application::Documents() {
    check();
    return m_documents;
}

DocumentPtr Application::ActiveDocument() const {
    check();
    // m_active is a weak pointer, so a document that has been destroyed counts as no open
    // document.
    const DocumentPtr doc = m_active.lock();
    if (!doc) rt::raise(err::CommandNotAvailable, QStringLiteral("This command is not available because no document is open."));
    return doc;
}

std::shared_ptr<Window> Application::ActiveWindow() const { return ActiveDocument()->ActiveWindow(); }

Selection& Application::Selection() {
    check();
    return m_selection;
}

void Application::SetScreenUpdating(bool on) {
    check();
    m_screenUpdating = on;
    // Turning updating off only records the flag. Turning it on lets each document's view catch
    // up; documents without a window are passed over.
    if (!on) return;
    for (const DocumentPtr& d : m_documents.m_documents)
        if (auto w = d->m_window) w->widget()->catchUp();
}

void Application::SetCaption(const QString& caption) {
    check();
    m_caption = caption;
    m_frame->retitle(caption);
    ScreenRefresh();
}

void Application::ScreenRefresh() {
    check();
    for (const DocumentPtr& d : m_documents.m_documents)
        if (auto w = d->m_window) w->refresh();
}

void Application::Start() {
    check();
    // A start reads the user's AutoCorrect list; a damaged one is left out, as none.
    try {
        LoadAutoCorrectFile();
    } catch (const rt::Error&) {
    }
    m_addIns.connectAtStart();
}

void Application::Quit(bool saveChanges) {
    check();
    // The add-ins go first, because disconnecting calls check and would raise once m_alive is
    // false.
    m_addIns.disconnectAll();
    // Walks a copy of the list, so a change to m_documents during a save cannot upset the loop.
    // Only a name with a slash is saved: an untitled "Document1" has no path and is dropped even
    // when saveChanges is true.
    for (const DocumentPtr& d : std::vector<DocumentPtr>(m_documents.m_documents)) {
        if (saveChanges && !d->Saved() && d->FullName().contains(QChar('/'))) d->Save();
        d->m_window.reset();
        CloseMacroProjects(d->FullName(), d->AttachedTemplate());
    }
    m_documents.m_documents.clear();
    // Fired while the application is still alive, so handlers can call it. With m_alive cleared
    // before the process ends, die does nothing for an ordinary quit and Died stays silent.
    QuitEvent.fire();
    m_alive = false;
    m_process->end(0);
}

void Application::activate(const DocumentPtr& document) {
    if (m_active.lock() == document) return;
    m_active = document;
    m_selection.switchTo(document);
}

void Application::closed(const Document* document) {
    std::erase_if(m_documents.m_documents, [&](const DocumentPtr& d) { return d.get() == document; });
    // The document must already be out of the list here, or it could be chosen again as its own
    // successor. The last one in the list takes over: with A, B and C open and B active, closing B
    // activates C.
    if (m_active.lock().get() == document || m_active.expired()) {
        if (m_documents.m_documents.empty()) m_active.reset();
        else activate(m_documents.m_documents.back());
    }
    // After the switch, which keeps the selection of the document left: a closed one keeps none.
    m_selection.forget(document);
}

// ---- Documents

qint32 Documents::Count() const {
    m_application.check();
    return qint32(m_documents.size());
}

DocumentPtr Documents::Item(qint32 index) const {
    m_application.check();
    // Indexes count from 1, so Item(1) is m_documents[0]; 0 and Count() + 1 both raise.
    if (index < 1 || index > Count()) rt::raise(err::RequestedMemberMissing, QStringLiteral("The requested member of the collection does not exist."));
    return m_documents[size_t(index - 1)];
}

DocumentPtr Documents::Item(const QString& name) const {
    m_application.check();
    for (const DocumentPtr& d : m_documents)
        if (d->Name().compare(name, Qt::CaseInsensitive) == 0 || d->FullName().compare(name, Qt::CaseInsensitive) == 0) return d;
    rt::raise(err::RequestedMemberMissing, QStringLiteral("The requested member of the collection does not exist."));
}

namespace {
void showIn(const DocumentPtr& doc, bool visible) {
    if (visible) doc->setWindow(std::make_shared<Window>(doc));
}
}  // namespace

DocumentPtr Documents::Add(const QString& templatePath, bool visible) {
    m_application.check();
    // The number comes from a counter and not from Count(), so closing Document1 does not free its
    // name: the next one is Document2.
    auto doc = std::make_shared<Document>(m_application, QStringLiteral("Document") + QString::number(++m_application.m_untitled));
    if (!templatePath.isEmpty()) doc->SetAttachedTemplate(templatePath);
    m_documents.push_back(doc);
    showIn(doc, visible);
    doc->Activate();
    return doc;
}

DocumentPtr Documents::Open(const QString& fileName, bool visible) {
    m_application.check();
    const QString full = QFileInfo(fileName).absoluteFilePath();
    // A file that is already open is activated and returned as it stands. Nothing is read again,
    // and visible has no effect on it. Paths are compared in absolute form without regard to case.
    for (const DocumentPtr& d : m_documents)
        if (d->FullName().compare(full, Qt::CaseInsensitive) == 0) {
            d->Activate();
            return d;
        }
    auto doc = std::make_shared<Document>(m_application, full);
    // An error raised while reading leaves here before the document is listed, so a failed open
    // does not show in Count or Item.
    openDocument(*doc, full);
    // Filling the document must not be left as a step that the user could undo.
    doc->UndoClear();
    // ---- A template brings its key bindings (TemplateKeyFile.h).
    if (IsTemplateFile(full)) LoadTemplateKeyBindings(full);
    // ---- The document and the template it is attached to bring their macro projects (MacroFiles.h).
    OpenMacroProjects(full, doc->AttachedTemplate());
    m_documents.push_back(doc);
    showIn(doc, visible);
    doc->Activate();
    return doc;
}

// ---- Reviewers

std::shared_ptr<Reviewer> Reviewers::Item(qint32 index) const {
    if (index < 1 || index > Count()) rt::raise(err::RequestedMemberMissing, QStringLiteral("The requested member of the collection does not exist."));
    return m_reviewers[size_t(index - 1)];
}

std::shared_ptr<Reviewer> Reviewers::Item(const QString& name) const {
    for (const auto& r : m_reviewers)
        if (r->Name.compare(name, Qt::CaseInsensitive) == 0) return r;
    rt::raise(err::ReviewerNotFound, QStringLiteral("The requested member of the collection does not exist."));
}

// Only adds names, from tracked editors and from the authors of revisions, and compares them
// without regard to case. Known reviewers keep their object and with it their Visible setting,
// even when their last revision is gone.
void Reviewers::update(const Document& document) {
    const Story& story = document.story();
    QStringList authors = document.TrackedEditors();
    for (const RevisionSpan& span : story.revisions(0, story.length())) authors << span.mark.author;
    for (const QString& author : authors) {
        const bool known = std::any_of(m_reviewers.begin(), m_reviewers.end(),
                                       [&](const auto& r) { return r->Name.compare(author, Qt::CaseInsensitive) == 0; });
        if (!known) m_reviewers.push_back(std::make_shared<Reviewer>(author));
    }
}

// ---- Custom dictionaries

namespace {
// Shared by all CustomDictionaries objects. An empty active path means none was chosen, and
// ActiveCustomDictionary then falls back to the first in the list.
struct DictionaryList {
    std::vector<QString> paths;
    QString active;
};
DictionaryList& dictionaries() {
    static DictionaryList list;
    return list;
}
constexpr size_t kMaxDictionaries = 10;
}  // namespace

QString Dictionary::Name() const { return QFileInfo(m_path).fileName(); }
QString Dictionary::Path() const { return QFileInfo(m_path).absolutePath(); }
// Takes the path out of the list and does not touch the file itself. If it was the active one, the
// choice is cleared so that the first remaining dictionary serves.
void Dictionary::Delete() {
    std::erase_if(dictionaries().paths, [&](const QString& p) { return p.compare(m_path, Qt::CaseInsensitive) == 0; });
    if (dictionaries().active.compare(m_path, Qt::CaseInsensitive) == 0) dictionaries().active.clear();
    reloadDictionaries();
}

qint32 CustomDictionaries::Count() const { return qint32(dictionaries().paths.size()); }

std::shared_ptr<Dictionary> CustomDictionaries::Item(qint32 index) const {
    if (index < 1 || index > Count()) rt::raise(err::RequestedMemberMissing, QStringLiteral("The requested member of the collection does not exist."));
    return std::make_shared<Dictionary>(dictionaries().paths[size_t(index - 1)]);
}

std::shared_ptr<Dictionary> CustomDictionaries::Add(const QString& path) {
    auto& list = dictionaries();
    const QString full = QFileInfo(path).absoluteFilePath();
    // Looked for before the limit is tested, so adding a listed dictionary again succeeds even
    // when all ten places are taken.
    for (const QString& p : list.paths)
        if (p.compare(full, Qt::CaseInsensitive) == 0) return std::make_shared<Dictionary>(p);
    if (list.paths.size() >= kMaxDictionaries)
        rt::raise(err::TooManyDictionaries, QStringLiteral("Word cannot add more than ten custom dictionaries."));
    list.paths.push_back(full);
    // The check reads the list again, so the new dictionary's words pass from now on.
    reloadDictionaries();
    return std::make_shared<Dictionary>(full);
}

std::shared_ptr<Dictionary> CustomDictionaries::ActiveCustomDictionary() const {
    const auto& list = dictionaries();
    if (!list.active.isEmpty()) return std::make_shared<Dictionary>(list.active);
    if (list.paths.empty()) rt::raise(err::RequestedMemberMissing, QStringLiteral("There is no custom dictionary."));
    return std::make_shared<Dictionary>(list.paths.front());
}

// Only the path is kept. It is not added to the list, and dictionary must not be null.
void CustomDictionaries::SetActiveCustomDictionary(const std::shared_ptr<Dictionary>& dictionary) {
    dictionaries().active = dictionary->FullName();
}

// ---- Window

Window::Window(std::shared_ptr<word::Document> document)
    : m_document(document), m_widget(std::make_unique<StoryView>(*document)) {
    const win::WNDPROC plain = [](win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) { return win::DefWindowProc(w, m, wp, lp); };
    const QRect rect = m_widget->geometry();
    // Builds the nesting that window searches walk: the OpusApp frame holds _WwB, which holds _WwG
    // and both scroll bars. Each is created after its parent because it needs the parent's handle.
    m_frame = win::CreateWindowEx(0, QStringLiteral("OpusApp"), FrameTitle(), 0, rect, 0, plain);
    m_documentWindow = win::CreateWindowEx(0, QStringLiteral("_WwB"), Caption(), win::WS_CHILD, rect, m_frame, plain);
    m_edit = win::CreateWindowEx(0, QStringLiteral("_WwG"), QString(), win::WS_CHILD, rect, m_documentWindow, plain);
    // The bars are shaped as they stand: the vertical one tall and narrow, the horizontal one wide and low.
    constexpr int bar = 16;
    // At least two bar widths each way, so the vertical bar stays taller than wide and the
    // horizontal one wider than tall. For a 600 by 400 view at 0,0 the vertical bar is 16 by 400
    // at x 584 and the horizontal one 600 by 16 at y 384.
    const int width = std::max(rect.width(), 2 * bar), height = std::max(rect.height(), 2 * bar);
    win::CreateWindowEx(0, QStringLiteral("ScrollBar"), QString(), win::WS_CHILD,
                        QRect(rect.left() + width - bar, rect.top(), bar, height), m_documentWindow, plain);
    win::CreateWindowEx(0, QStringLiteral("ScrollBar"), QString(), win::WS_CHILD,
                        QRect(rect.left(), rect.top() + height - bar, width, bar), m_documentWindow, plain);
    win::AttachObject(m_edit, m_widget.get());
    refresh();
}

Window::~Window() {
    if (m_ownFrame) m_ownFrame->release();
    if (m_frame) win::DestroyWindow(m_frame);
}

void Window::SetCaption(const QString& caption) {
    m_caption = caption;
    retitle();
}

void Window::retitle() {
    const QString frameTitle = FrameTitle();
    win::SetWindowText(m_frame, frameTitle);
    win::SetWindowText(m_documentWindow, Caption());
    m_widget->setWindowTitle(frameTitle);
    if (m_ownFrame) m_ownFrame->setWindowTitle(frameTitle);
}

// A caption set by a caller wins over the document's name. Setting an empty one brings the name
// back, and once the document is gone the result is empty.
QString Window::Caption() const {
    const auto doc = Document();
    if (!m_caption.isEmpty()) return m_caption;
    return doc ? doc->Name() : QString();
}

QString Window::FrameTitle() const {
    const auto doc = Document();
    return Caption() + QStringLiteral(" - ") + (doc ? doc->Application().Caption() : QString());
}

namespace {
double pointsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At 96 dots per inch this gives 72 / 96 = 0.75, which is also the value used when there is no
    // screen or it reports no density.
    return screen && screen->logicalDotsPerInchX() > 0 ? 72.0 / screen->logicalDotsPerInchX() : 0.75;
}
// Rounds to whole pixels, so a size may not read back exactly: 100 points at 0.75 become 133
// pixels, which framePoints gives as 99.75.
qint32 pixels(double points) { return qint32(std::lround(points / pointsPerPixel())); }
}  // namespace

qint32 Window::WindowState() const {
    const Qt::WindowStates state = m_widget->windowState();
    // Qt can hold both flags at once; a window that is minimised and maximised reports 2.
    return state & Qt::WindowMinimized ? 2 : state & Qt::WindowMaximized ? 1 : 0;
}
void Window::SetWindowState(qint32 state) {
    m_widget->setWindowState(state == 2 ? Qt::WindowMinimized : state == 1 ? Qt::WindowMaximized : Qt::WindowNoState);
}
QRectF Window::framePoints() const {
    const double scale = pointsPerPixel();
    return QRectF(m_widget->x() * scale, m_widget->y() * scale, m_widget->width() * scale, m_widget->height() * scale);
}
void Window::moveFrame(QPointF topLeft) { m_widget->move(pixels(topLeft.x()), pixels(topLeft.y())); }
void Window::resizeFrame(QSizeF size) { m_widget->resize(pixels(size.width()), pixels(size.height())); }
bool Window::Visible() const { return m_widget->isVisible(); }
void Window::SetVisible(bool visible) {
    // A document shown that nothing embeds (File > New or Open) gets a window of its own.
    const auto doc = Document();
    // The frame is made once, on the first showing, and only for a view with no parent widget in a
    // visible application. It has to exist before retitle below, which gives it its title.
    if (visible && !m_ownFrame && !m_widget->parentWidget() && doc && doc->Application().Visible())
        m_ownFrame = new DocumentFrame(doc, *m_widget);
    retitle();
    if (m_ownFrame) m_ownFrame->setVisible(visible);
    m_widget->setVisible(visible);
    win::ShowWindow(m_frame, visible ? 1 : 0);
}
qint32 Window::VerticalPercentScrolled() const {
    const QScrollBar* bar = m_widget->verticalScrollBar();
    // A bar with no range answers 0, which also avoids dividing by zero. With a range of 0 to 400
    // and a value of 100 the answer is 25.
    return bar->maximum() <= bar->minimum() ? 0 : qint32(std::lround(100.0 * (bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum())));
}
void Window::SetVerticalPercentScrolled(qint32 percent) {
    QScrollBar* bar = m_widget->verticalScrollBar();
    // The percentage is held to 0 to 100 first, so 150 scrolls to the end and -5 to the start.
    bar->setValue(bar->minimum() + qint32(std::lround((bar->maximum() - bar->minimum()) * std::clamp(percent, 0, 100) / 100.0)));
}
bool Window::DisplayHorizontalScrollBar() const { return m_widget->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff; }
void Window::SetDisplayHorizontalScrollBar(bool on) {
    m_widget->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
bool Window::DisplayVerticalScrollBar() const { return m_widget->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff; }
void Window::SetDisplayVerticalScrollBar(bool on) {
    m_widget->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void Window::SetFocus() {
    Activate();
    m_widget->setFocus();
}

View& Window::View() {
    // Reviewers are gathered each time the view is asked for, so authors of new revisions appear
    // without a separate call. refresh reads m_view directly and does not gather them.
    if (const auto doc = Document()) m_view.m_reviewers.update(*doc);
    return m_view;
}

void Window::refresh() {
    const auto doc = Document();
    if (!doc) return;
    retitle();
    StoryView::Settings s;
    s.showHiddenText = m_view.ShowHiddenText;
    // Deleted text shows only if the view shows revisions and the user's mark for it is not 0;
    // either one alone hides it.
    s.showDeletedText = m_view.ShowRevisionsAndComments && userOptions().DeletedTextMark != 0;
    s.markRevisions = m_view.ShowRevisionsAndComments;
    const Options& o = userOptions();
    s.insertedMark = o.InsertedTextMark;
    s.insertedColor = o.InsertedTextColor;
    s.deletedMark = o.DeletedTextMark;
    s.deletedColor = o.DeletedTextColor;
    s.checkSpelling = o.CheckSpellingAsYouType;
    // The word processor zooms from 10% to 500%.
    s.zoom = std::clamp(m_view.Zoom.Percentage, kMinimumZoom, kMaximumZoom);
    // The view is given the names of hidden reviewers only, so an author the list does not know
    // yet stays visible.
    for (qint32 i = 1; i <= m_view.m_reviewers.Count(); ++i)
        if (const auto reviewer = m_view.m_reviewers.Item(i); !reviewer->Visible) s.hiddenReviewers << reviewer->Name;
    m_widget->setSettings(s);
}

void Window::ScrollIntoView(const RangePtr& range) {
    Document()->check();
    m_widget->scrollTo(range->Start());
}

void Window::GetPoint(qint32& left, qint32& top, qint32& width, qint32& height, const RangePtr& range) {
    const std::optional<QRect> rect = ScreenRect(range);
    if (!rect) rt::raise(err::NotOnScreen, QStringLiteral("The range is not on the screen."));
    left = rect->left();
    top = rect->top();
    width = rect->width();
    height = rect->height();
}

std::optional<QRect> Window::ScreenRect(const RangePtr& range) {
    const auto doc = Document();
    doc->check();
    // The simulated fault gives no rectangle, just like a range that is off the screen, and
    // GetPoint turns either into the NotOnScreen error.
    if (doc->Application().faults().getPointFails) return std::nullopt;
    return m_widget->screenRect(range->Start(), range->End());
}

void Window::Activate() {
    if (auto doc = Document()) doc->Activate();
}

// ---- Selection

DocumentPtr Selection::document() const {
    m_application.check();
    // Once the selection's own document is gone the active one stands in. ActiveDocument raises
    // when there is none, so callers never get null.
    if (const DocumentPtr doc = m_document.lock()) return doc;
    return m_application.ActiveDocument();
}

void Selection::place(const DocumentPtr& doc, qint32 start, qint32 end) {
    // The old document and positions are read before the anchors are replaced, since changedFrom
    // needs them to tell whether anything moved. The raw pointer is only compared, never followed.
    const Document* before = m_document.lock().get();
    const qint32 oldStart = m_start ? m_start->position() : 0, oldEnd = m_end ? m_end->position() : 0;
    m_document = doc;
    m_startActive = false;
    m_start = doc->story().anchor(start, InsertBehavior::MoveOnInsert);
    m_end = doc->story().anchor(end, InsertBehavior::MoveOnInsert);
    changedFrom(before, oldStart, oldEnd);
}

// Stores the anchors themselves for the document being left, not their numbers, so they follow
// edits made there in the meantime. A document without stored anchors starts at 0.
void Selection::switchTo(const DocumentPtr& doc) {
    if (const DocumentPtr left = m_document.lock(); left && left != doc && m_start) m_kept[left.get()] = {m_start, m_end};
    const auto kept = m_kept.find(doc.get());
    if (kept == m_kept.end()) return place(doc, 0, 0);
    const auto [start, end] = kept->second;
    m_kept.erase(kept);
    place(doc, start->position(), end->position());
}

// The map is keyed by address, so an entry left behind could be taken up by a later document
// created at the same address.
void Selection::forget(const Document* doc) { m_kept.erase(doc); }

void Selection::changedFrom(const Document* document, qint32 start, qint32 end) {
    // Compares with the anchors as they are now, so it has to be called after they are set.
    // Setting the same range again neither counts as a change nor fires the event.
    if (document == m_document.lock().get() && start == m_start->position() && end == m_end->position()) return;
    ++m_changes;
    m_application.WindowSelectionChange.fire(*this);
}

qint32 Selection::Start() const {
    document();
    return m_start ? m_start->position() : 0;
}
qint32 Selection::End() const {
    document();
    // Never answers less than the start, so callers can rely on Start() <= End() even if edits
    // moved the anchors past each other.
    return m_end ? std::max(m_end->position(), m_start->position()) : 0;
}

void Selection::SetRange(qint32 start, qint32 end) {
    const DocumentPtr doc = document();
    // Accepts the ends in either order and clips them to the story: -3 and 500 in a story of 120
    // select 0 to 120.
    if (end < start) std::swap(start, end);
    const qint32 length = doc->story().length();
    if (!m_start || m_document.lock() != doc) place(doc, 0, 0);
    const qint32 oldStart = m_start->position(), oldEnd = m_end->position();
    // Each new range makes the end the moving side again. Methods that extend leftwards must
    // therefore set the flag after calling this, not before.
    m_startActive = false;
    m_start->setPosition(std::clamp(start, 0, length));
    m_end->setPosition(std::clamp(end, 0, length));
    changedFrom(doc.get(), oldStart, oldEnd);
}

RangePtr Selection::Range() const { return document()->Range(Start(), End()); }
QString Selection::Text() const { return Range()->Text(); }

void Selection::SetText(const QString& text) {
    // The range follows its own edit, so its ends afterwards are the right ones to select; the
    // selection's earlier numbers may no longer fit. The other methods that work through Range()
    // do the same.
    auto r = Range();
    r->SetText(text);
    SetRange(r->Start(), r->End());
}

std::shared_ptr<Find> Selection::Find() const { return std::make_shared<word::Find>(Range(), true); }

void Selection::WholeStory() { SetRange(0, document()->story().length()); }

void Selection::Collapse(qint32 direction) {
    // Direction 0 goes to the end, any other value to the start.
    const qint32 at = direction == 0 ? End() : Start();
    SetRange(at, at);
}

namespace {
// Unit 2 goes by words, every other unit by one character. With words starting at 0, 6 and 12, a
// step right from 8 lands on 12 and a step left on 6. Past the last word start it answers the
// story's length, before the first it answers 0.
qint32 stepFrom(const Story& story, qint32 from, qint32 unit, qint32 direction) {
    if (unit != 2) return std::clamp(from + direction, 0, story.length());
    const auto words = wordSpans(story.text(), 0, story.length());
    if (direction > 0) {
        for (const Span& w : words)
            if (w.start > from) return w.start;
        return story.length();
    }
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        if (it->start < from) return it->start;
    return 0;
}
}  // namespace

qint32 Selection::MoveLeft(qint32 unit, qint32 count, qint32 extend) {
    if (extend) return extendBy(unit, count, -1);
    const Story& story = document()->story();
    qint32 at = Start();
    // Collapsing a selection uses up one of the count: with 4 to 9 selected, two characters left
    // ends at 3, not 2.
    if (Start() != End()) { SetRange(Start(), Start()); --count; }
    qint32 moved = 0;
    for (; moved < count && at > 0; ++moved) at = stepFrom(story, at, unit, -1);
    SetRange(at, at);
    return moved;
}

qint32 Selection::MoveRight(qint32 unit, qint32 count, qint32 extend) {
    if (extend) return extendBy(unit, count, 1);
    const Story& story = document()->story();
    qint32 at = End();
    // The mirror of MoveLeft, collapsing to the end: with 4 to 9 selected, two characters right
    // ends at 10.
    if (Start() != End()) { SetRange(End(), End()); --count; }
    qint32 moved = 0;
    for (; moved < count && at < story.length(); ++moved) at = stepFrom(story, at, unit, 1);
    SetRange(at, at);
    return moved;
}

qint32 Selection::extendBy(qint32 unit, qint32 count, qint32 direction) {
    const Story& story = document()->story();
    // The anchor is the side that stays put. From a caret at 5, two characters left selects 3 to 5
    // with the start active; three right from there moves the active side from 3 to 6 and selects
    // 5 to 6.
    const qint32 anchor = m_startActive ? End() : Start();
    qint32 active = m_startActive ? Start() : End();
    qint32 moved = 0;
    for (; moved < count && (direction < 0 ? active > 0 : active < story.length()); ++moved)
        active = stepFrom(story, active, unit, direction);
    SetRange(anchor, active);
    // Set after SetRange, which clears it.
    m_startActive = active < anchor;
    return moved;
}

void Selection::moveActiveEnd(qint32 to, qint32 extend) {
    const qint32 anchor = m_startActive ? End() : Start();
    SetRange(extend ? anchor : to, to);
    m_startActive = extend && to < anchor;
}

namespace {
StoryView& viewOf(const Document& document) {
    try {
        // ActiveWindow may raise or the window may have no view; both end in the same error below.
        if (StoryView* view = document.ActiveWindow()->widget()) return *view;
    } catch (const rt::Error&) {
    }
    rt::raise(err::CommandNotAvailable, QStringLiteral("This command is not available because the document has no window."));
}
}  // namespace

void Selection::HomeKey(qint32 unit, qint32 extend) {
    if (unit == 6) return SetRange(0, extend ? End() : 0);
    if (unit == 5) moveActiveEnd(viewOf(*document()).stepped(m_startActive ? Start() : End(), StoryView::Step::LineStart), extend);
}

void Selection::EndKey(qint32 unit, qint32 extend) {
    const DocumentPtr doc = document();
    // The caret stays in front of the story's last paragraph mark.
    if (unit == 6) return moveActiveEnd(std::max(0, doc->story().length() - (extend ? 0 : 1)), extend);
    if (unit == 5) moveActiveEnd(viewOf(*doc).stepped(m_startActive ? Start() : End(), StoryView::Step::LineEnd), extend);
}

qint32 Selection::MoveUp(qint32 unit, qint32 count, qint32 extend) { return moveVertically(unit, count, extend, -1); }
qint32 Selection::MoveDown(qint32 unit, qint32 count, qint32 extend) { return moveVertically(unit, count, extend, 1); }

qint32 Selection::moveVertically(qint32 unit, qint32 count, qint32 extend, int direction) {
    using Step = StoryView::Step;
    const std::map<qint32, std::pair<Step, Step>> steps{
        {4, {Step::ParagraphUp, Step::ParagraphDown}}, {5, {Step::LineUp, Step::LineDown}}, {7, {Step::ScreenUp, Step::ScreenDown}}};
    const auto step = steps.find(unit);
    if (step == steps.end()) rt::raise(err::ValueOutOfRange, QStringLiteral("Value out of range"));
    const DocumentPtr doc = document();
    StoryView& view = viewOf(*doc);
    // Without extending, a selection first collapses to the end it moves from.
    qint32 at = extend ? (m_startActive ? Start() : End()) : direction < 0 ? Start() : End();
    // The same limit as in EndKey: a caret stops before the last paragraph mark, an extended
    // selection may include it.
    const qint32 last = std::max(0, doc->story().length() - (extend ? 0 : 1));
    qint32 moved = 0;
    for (; moved < count; ++moved) {
        const qint32 next = std::min(view.stepped(at, direction < 0 ? step->second.first : step->second.second), last);
        // A step that leads nowhere means the top or bottom is reached. Without this the loop
        // would count steps that were not made.
        if (next == at) break;
        at = next;
    }
    moveActiveEnd(at, extend);
    return moved;
}

void Selection::TypeText(const QString& text) { replaceWith(text, nullptr, Document::kTypingStep); }

void Selection::replaceWith(const QString& text, const std::vector<CharFormat>* formats, const QString& step) {
    const DocumentPtr doc = document();
    // Joins the deletion and the insertion into one undo step while it is in scope.
    Document::UndoGroup group(*doc, step);
    doc->deleteText(Start(), End());
    // Tracked deleted text stays selected; the new text follows it, in front of the story's
    // last paragraph mark when the selection took that in.
    const qint32 at = std::min(End(), doc->story().length() - 1);
    const qint32 before = doc->story().length();
    if (formats) doc->insertFormatted(at, text, *formats);
    else doc->insertText(at, text, doc->typingFormat(at));
    // Measured by how much the story grew instead of by the text's length: inserted at 5, growth
    // from 20 to 23 puts the caret at 8.
    const qint32 after = at + doc->story().length() - before;
    SetRange(after, after);
}

void Selection::TypeParagraph() { TypeText(QString(kParagraphMark)); }

void Selection::TypeBackspace() {
    // A bare caret first selects the character before it. At position 0 there is none, so an empty
    // range is deleted.
    if (Start() == End() && Start() > 0) SetRange(Start() - 1, Start());
    document()->deleteText(Start(), End());
    // To the start, so that the next backspace goes on leftwards even when tracked text was left
    // in place.
    Collapse(1);
}

// The selection grows over the text put at its start (or end), as its range does.
void Selection::InsertBefore(const QString& text) {
    auto r = Range();
    r->InsertBefore(text);
    SetRange(r->Start(), r->End());
}

void Selection::InsertAfter(const QString& text) {
    auto r = Range();
    r->InsertAfter(text);
    SetRange(r->Start(), r->End());
}

void Selection::InsertParagraphAfter() { InsertAfter(QString(kParagraphMark)); }

void Selection::InsertXML(const QString& xml) {
    auto r = Range();
    r->InsertXML(xml);
    SetRange(r->Start(), r->End());
}

void Selection::InsertBreak(qint32 type) {
    // Type 6 gives a line break and every other type a section break.
    TypeText(QString(type == 6 ? kLineBreak : kSectionBreak));
}

void Selection::SplitTable() {
    const DocumentPtr doc = document();
    Story& story = doc->story();
    const qint32 at = Start();
    const qint32 level = story.formatAt(at).tableLevel;
    if (level < 1) rt::raise(err::CommandNotAvailable, QStringLiteral("This command is not available because the selection is not in a table."));
    for (const TableSpan& table : story.tables(0, story.length(), level))
        for (const RowSpan& row : table.rows)
            if (row.start <= at && at < row.end) {
                CharFormat mark = doc->typingFormat(row.start);
                // One level below the table, so the mark put before this row stands outside it and
                // parts the rows above from those below. For a table of level 1 the mark is
                // ordinary text at level 0.
                mark.tableLevel = level - 1;
                doc->story().insertFormatted(row.start, QString(kParagraphMark), {mark});
                // The mark goes straight into the story, so the unsaved state is set here.
                doc->SetSaved(false);
                SetRange(row.start, row.start);
                // Stops at once, because the spans being walked were taken before the insertion.
                return;
            }
}

qint32 Selection::Delete(qint32 unit, qint32 count) {
    const DocumentPtr doc = document();
    // A selection is deleted whole and counts as 1, whatever unit and count say.
    if (Start() != End()) {
        doc->deleteText(Start(), End());
        Collapse(1);
        return 1;
    }
    qint32 end = Start();
    qint32 deleted = 0;
    // Finds the far end first and deletes once, stopping early at the end of the story; the result
    // is the number of steps really made.
    for (; deleted < count && end < doc->story().length(); ++deleted) end = stepFrom(doc->story(), end, unit, 1);
    doc->deleteText(Start(), end);
    return deleted;
}

void Selection::Paste() {
    const Clip clip = clipToPaste(m_application);
    // A clip without formats takes the typing format at the place of insertion.
    replaceWith(clip.text, clip.formats.empty() ? nullptr : &clip.formats, QStringLiteral("Paste"));
}

qint32 Selection::Expand(qint32 unit) {
    auto r = Range();
    const qint32 added = r->Expand(unit);
    SetRange(r->Start(), r->End());
    return added;
}

qint32 Selection::EndOf(qint32 unit, qint32 extend) {
    auto r = Range();
    const qint32 moved = r->EndOf(unit, extend);
    SetRange(r->Start(), r->End());
    return moved;
}

qint32 Selection::MoveEnd(qint32 unit, qint32 count) {
    auto r = Range();
    const qint32 moved = r->MoveEnd(unit, count);
    SetRange(r->Start(), r->End());
    return moved;
}

void Selection::InsertFile(const QString& fileName) {
    const DocumentPtr doc = document();
    Story file;
    // Read before the selection is deleted, so an error raised here leaves the document as it was.
    readFile(fileName, file);
    const qint32 length = file.length() - 1;   // the file's last paragraph mark stays behind
    std::vector<CharFormat> formats;
    const qint32 level = doc->typingFormat(Start()).tableLevel;
    for (qint32 p = 0; p < length; ++p) {
        CharFormat f = file.formatAt(p);
        // Tables in the file are nested under the one the selection stands in: a level 1 table put
        // into a level 1 cell becomes level 2.
        f.tableLevel += level;
        formats.push_back(f);
    }
    doc->deleteText(Start(), End());
    const qint32 at = Start();
    doc->story().insertFormatted(at, file.text(0, length), formats);
    for (const BookmarkEntry& b : file.bookmarks())
        doc->story().addBookmark(b.name, at + std::min(b.start->position(), length), at + std::min(b.end->position(), length));
    doc->SetSaved(false);
    SetRange(at + length, at + length);
}

}  // namespace word
