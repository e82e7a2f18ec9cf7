// Reading a contact file and formatting its rows through the institution's rules.
#include "SaxHandlers.h"
#include "clsCCList.h"
#include "components/common/CallerLogs.h"
#include "components/enums/SessionEnums.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>
#include <map>

using trace::Procedure;

namespace {
// The level is tested before the write, but the message has already been put together by the
// caller, so a call inside a row loop would still cost its string building.
void trace4(const QString& source, const QString& message) {
    if (components::traceWanted(TRACE_LEVEL::tlHEAVYDEBUG))
        modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlHEAVYDEBUG);
}

// The list position that each rule kind's text goes to.
constexpr std::size_t kListOfKind[3] = {2, 0, 1};
}  // namespace

// An uncounted master is treated as having contacts, because its number of rows is known only
// after CreateNodeMatrix has read the file.
bool clsCCList::bfnThereAreContacts(bool bDeltas) const {
    return bDeltas ? (m_addCount >= 1 || m_deleteCount >= 1) : (m_masterCount > 0 || m_masterCount == kUncounted);
}

// Deletions alone need no templates: they are matched by contact ID and no row is rendered for
// them.
bool clsCCList::bfnCreateContactTemplates(bool bDeltas) const {
    return bDeltas ? m_addCount > 0 : (m_masterCount > 0 || m_masterCount == kUncounted);
}

// Reads the change file in one parse and keeps the filled handler in m_changeFile, where
// CreateContactInfoArrays(true) picks it up. That call depends on this one having succeeded first.
void clsCCList::ReadChangeFile(clsContactXMLDoc& delta) {
    Procedure proc(QStringLiteral("clsCCList.ReadChangeFile"));
    proc.inner([&] {
        clsContactXMLDoc::RequireFile(m_deltaFile);
        auto pass = std::make_unique<clsSaxContentHandler>();
        pass->setDeltas(true);
        pass->setOnePass(true);
        // The number of rows is not known before the parse, so the matrix starts in growing mode
        // and is given the file size.
        pass->InitContactInfoMatrix(clsSaxContentHandler::kGrowing, QFileInfo(m_deltaFile).size());
        clsSaxErrorHandler errors;
        xml::StreamReader reader;
        reader.setContentHandler(pass.get());
        reader.setErrorHandler(&errors);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Before reader.ParseURL(") + m_deltaFile + QLatin1Char(')'));
        proc.step();
        try {
            reader.parseFile(m_deltaFile);
        } catch (const rt::Error& e) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("After parseURL. lErrNum = ") + QString::number(e.number()) +
                                                        QStringLiteral(". Description = ") + e.description());
            // A file that the document reader cannot load either fails in its words.
            delta.Init(m_deltaFile, true);
            // Reached only if Init could load the file; the parser's own error then goes on to the
            // caller.
            throw;
        }
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("After parseURL. lErrNum = 0. Description = "));
        // The heads are taken while pass still owns the handler. The handler is stored only once
        // Init has returned, so a failure here leaves m_changeFile as it was.
        delta.Init(m_deltaFile, true, pass->TakeHeads());
        m_changeFile = std::move(pass);
    });
}

// Runs the steps in the order they depend on each other: column names, cells, templates that refer
// to columns by index, slots built from the templates, and then the rows. False comes back only
// from a merge that logged its failure; failures of the other steps are raised.
bool clsCCList::CreateContactInfoArrays(bool bDeltas) {
    Procedure proc(QStringLiteral("clsCCList.CreateContactInfoArrays"));
    const QString& source = proc.source();
    return proc.inner([&] {
        try {
            trace4(source, QStringLiteral("Entering sub. (bDeltas = ") + (bDeltas ? QStringLiteral("True") : QStringLiteral("False")));
            // The change file's rows were read with its counts.
            clsSaxContentHandler masterPass;
            if (bDeltas && !m_changeFile) rt::raise(rt::err::ObjectNotSet);
            clsSaxContentHandler& handler = bDeltas ? *m_changeFile : masterPass;
            handler.setDeltas(bDeltas);
            clsSaxErrorHandler errors;
            if (bfnThereAreContacts(bDeltas)) {
                // Asked before the read and again after it, since an uncounted master passes here
                // and may turn out to have no rows.
                const bool templates = bfnCreateContactTemplates(bDeltas);
                if (templates) {
                    proc.step();
                    if (bDeltas)
                        TakeColumnNames(true, handler);
                    else
                        RetrieveColumnNames(false, handler, errors);
                    trace4(source, QStringLiteral("Retrieved ColumnNames."));
                }
                proc.step();
                CreateNodeMatrix(bDeltas, handler, errors);
                // A master without rows (counted just now) needs no rules.
                if (templates && bfnCreateContactTemplates(bDeltas)) {
                    CreateContactInfoTemplates(bDeltas);
                    SetupBuilderHelpers();
                }
            }
            bool merged = true;
            if (bDeltas) {
                modAppTrace::GlobalTrace(source, QStringLiteral("Before MergeDeltas"));
                // The merge runs even when the change file has neither additions nor deletions,
                // because it is also what passes the master entries to the final lists.
                merged = MergeDeltas(handler);
                modAppTrace::GlobalTrace(source, QStringLiteral("After MergeDeltas"));
            } else {
                modAppTrace::GlobalTrace(source, QStringLiteral("Before CreateMasterContactLists"));
                proc.step();
                CreateMasterContactLists(handler);
                modAppTrace::GlobalTrace(source, QStringLiteral("After CreateMasterContactLists"));
            }
            // m_matrix points at the handler, which is either the local masterPass or the one
            // m_changeFile owns, so it has to be cleared before that handler goes. The catch block
            // below does the same in the same order.
            PrepareBuilderHelpersForRelease();
            if (bDeltas) m_changeFile.reset();
            return merged;
        } catch (...) {
            PrepareBuilderHelpersForRelease();
            if (bDeltas) m_changeFile.reset();
            throw;
        }
    });
}

// Parses just far enough to learn the columns. The handler stops the parse by raising
// qnErr_EndOfFirstRowEvent, so here that error is the success case, and a parse that finishes
// without an error is a failure: no first row was completed.
void clsCCList::RetrieveColumnNames(bool bDeltas, clsSaxContentHandler& handler, clsSaxErrorHandler& errors) {
    Procedure proc(QStringLiteral("clsCCList.RetrieveColumnNames"));
    proc.inner([&] {
        const QString& path = bDeltas ? m_deltaFile : m_masterFile;
        handler.setGetRowSpecs(true);
        xml::StreamReader reader;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&errors);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Before reader.ParseURL(") + path + QLatin1Char(')'));
        qint32 number = 0;
        QString description;
        try {
            reader.parseFile(path);
        } catch (const rt::Error& e) {
            number = e.number();
            description = e.description();
        }
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("After parseURL. lErrNum = ") + QString::number(number) +
                                                    QStringLiteral(". Description = ") + description);
        proc.step();
        if (number == qint32(QuillonErrors::qnErr_EndOfFirstRowEvent)) {
            TakeColumnNames(bDeltas, handler);
            return;
        }
        // A clean end of file has number 0 and no text of its own, so it is raised as -1 with this
        // description; a real parse error keeps its number and text.
        if (number == 0) description = QStringLiteral("The contact file ended before the end of its first row: ") + path;
        rt::raise(number == 0 ? -1 : number, description, QStringLiteral("clsCCList.RetrieveColumnNames"));
    });
}

// Without columns the stored names are left as they are, and nothing is raised here. If they are
// empty, the first NodeIndex lookup raises instead.
void clsCCList::TakeColumnNames(bool bDeltas, const clsSaxContentHandler& handler) {
    const QString source = QStringLiteral("clsCCList.RetrieveColumnNames");
    if (handler.NumColumns() > 0) {
        (bDeltas ? m_deltaColumns : m_masterColumns) = handler.NodeIndexArray();
        modAppTrace::GlobalTrace(source, QStringLiteral("Retrieved ") + QString::number(handler.NumColumns()) +
                                             QStringLiteral(" NodeColumns."));
    } else {
        modAppTrace::GlobalTrace(source, QStringLiteral("No node columns."));
    }
}

void clsCCList::CreateNodeMatrix(bool bDeltas, clsSaxContentHandler& handler, clsSaxErrorHandler& errors) {
    Procedure proc(QStringLiteral("clsCCList.CreateNodeMatrix"));
    proc.inner([&] {
        // The master's handler has just been used in first-row mode to get the column names;
        // unless that is switched off, the second parse would not get past the first row.
        handler.setGetRowSpecs(false);
        const qint32 rows = bDeltas ? m_addCount : m_masterCount;
        if (bDeltas) {
            // The change file's cells were already read by ReadChangeFile, so the handler is only
            // told the final counts and nothing is parsed again.
            if (rows > 0 || m_deleteCount >= 1) handler.SettleCounts(rows, m_deleteCount);
            return;
        }
        const QString& path = m_masterFile;
        if (rows > 0 || rows == kUncounted)
            handler.InitContactInfoMatrix(rows > 0 ? rows : clsSaxContentHandler::kGrowing, QFileInfo(path).size());
        if (rows == 0 && m_deleteCount < 1) return;
        xml::StreamReader reader;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&errors);
        proc.step();
        reader.parseFile(path);
        // From here on m_masterCount is a real number of rows, possibly 0, which the second
        // templates check and CreateMasterContactLists rely on.
        if (rows == kUncounted) m_masterCount = handler.NumRows();
    });
}

// The match is exact, including case, and the first of two equal names wins. An unknown name
// raises qnErr_BadContactListXML: CreateRule catches that number and lets the field render as
// nothing, while the lookups of "contactID" let it end the operation.
qint32 clsCCList::NodeIndex(const QString& name, bool bDeltas) const {
    const std::vector<QString>& columns = bDeltas ? m_deltaColumns : m_masterColumns;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c] == name) return qint32(c);
    rt::raise(qint32(QuillonErrors::qnErr_BadContactListXML), QStringLiteral("Bad node index name: ") + name);
}

void clsCCList::CreateContactInfoTemplates(bool bDeltas) {
    Procedure proc(QStringLiteral("clsCCList.CreateContactInfoTemplates"));
    proc.inner([&] {
        // The order of the rules fixes the meaning of a kind's number: 0 is the database update, 1
        // the long display and 2 the short display. kListOfKind is indexed by the same number, so
        // the two have to change together.
        const QString* rules[3] = {&m_databaseUpdateRule, &m_longDisplayRule, &m_shortDisplayRule};
        for (std::size_t kind = 0; kind < 3; ++kind) {
            proc.step();
            auto collection = std::make_shared<clsInsertionElements>();
            CreateRule(*rules[kind], *collection, bDeltas, false);
            // Stored only after the whole rule was read, so a rule that raises leaves this kind's
            // earlier collection in place.
            m_templates[kind].rule = std::move(collection);
        }
    });
}

// Splits a rule into literals and fields in braces. "{last}, {first}" gives the field last, the
// literal ", " and the field first: the first brace closes at 5, the search resumes at 6, and the
// next one opens at 8. An empty rule gives a single empty literal, and an opening brace without a
// closing one raises.
void clsCCList::CreateRule(const QString& rule, clsInsertionElements& collection, bool bDeltas, bool fieldNamesOnly) {
    Procedure proc(QStringLiteral("clsCCList.CreateRule"));
    proc.inner([&] {
        auto addLiteral = [&](const QString& text) {
            auto element = std::make_shared<clsInsertionElement>();
            element->setStringVal(text);
            element->setInsertionType(INSERTION_TYPE::itString);
            collection.Add(element);
            trace4(proc.source(), QStringLiteral("Adding string insertion element: ") + text);
        };
        qsizetype p = 0;
        while (true) {
            const qsizetype open = rule.indexOf(QLatin1Char('{'), p);
            if (open < 0) {
                addLiteral(rule.mid(p));
                break;
            }
            if (open > p) addLiteral(rule.mid(p, open - p));
            const qsizetype close = rule.indexOf(QLatin1Char('}'), open);
            if (close < 0)
                rt::raise(-1, QStringLiteral("No matching right brace in insertion rule"),
                          QStringLiteral("CopyListKeeper.clsCClist.colfnExtractRule"));
            const QString name = rule.mid(open + 1, close - open - 1);
            auto element = std::make_shared<clsInsertionElement>();
            element->setInsertionType(INSERTION_TYPE::itNodeList);
            if (!fieldNamesOnly) {
                try {
                    element->setNodeIndex(NodeIndex(name, bDeltas));
                } catch (const rt::Error& e) {
                    // Only an unknown column is tolerated; other errors go on with this method as
                    // their source.
                    if (e.number() != qint32(QuillonErrors::qnErr_BadContactListXML))
                        rt::raise(e.number(), e.description(), QStringLiteral("clsCCList.CreateRule"));
                    // A field that names no column renders as nothing.
                    element->setStringVal(QString());
                    element->setInsertionType(INSERTION_TYPE::itString);
                }
            }
            element->setNodeName(name);
            collection.Add(element);
            // A rule that ends in a field stops here; another round would add an empty literal
            // after it.
            if (close == rule.size() - 1) break;
            p = close + 1;
        }
        trace4(proc.source(), QStringLiteral("Leaving sub. ") + QString::number(collection.Count()) +
                                  QStringLiteral(" insertion elements in collection."));
    });
}

// Turns each rule into a flat row of slots that RowText can walk without touching the rule again.
// It needs the rules from CreateContactInfoTemplates, which it dereferences unchecked.
void clsCCList::SetupBuilderHelpers() {
    Procedure proc(QStringLiteral("clsCCList.SetupBuilderHelpers"));
    proc.inner([&] {
        for (Template& kind : m_templates) {
            proc.step();
            kind.rule->CreateInsertionArrays();
            const std::vector<QString>& parts = *kind.rule->ppConcatenationArray();
            kind.pieces.assign(parts.size(), Template::Slot());
            kind.literalUnits = 0;
            for (std::size_t s = 0; s < parts.size(); ++s) {
                Template::Slot& slot = kind.pieces[s];
                slot.literal = parts[s].toStdString();
                // Both forms of a literal are kept: UTF-8 for rows joined as bytes and UTF-16 for
                // rows written directly. The second is made from the first, so the two paths give
                // the same characters.
                slot.characters = QString::fromStdString(slot.literal).toStdU16String();
                kind.literalUnits += qsizetype(slot.characters.size());
            }
            std::map<qint32, qsizetype> uses;
            kind.mostUsesOfAColumn = 0;
            for (const udtIndex& field : *kind.rule->ppNodeIndexes()) {
                // The position comes from the rule's own arrays and is used as an index right
                // below, so one outside the slots raises instead of writing past them.
                if (field.Position < 0 || std::size_t(field.Position) >= parts.size()) rt::raise(rt::err::SubscriptOutOfRange);
                kind.pieces[std::size_t(field.Position)].column = field.NodeIndex;
                // The highest number of times one column occurs in this template: with one column
                // used twice and another once, it is 2. RowText uses it to bound a row's length.
                kind.mostUsesOfAColumn = qMax(kind.mostUsesOfAColumn, ++uses[field.NodeIndex]);
            }
        }
    });
}

// Drops what belongs to one pass. The rules themselves stay, but their slots are gone, so
// SetupBuilderHelpers has to run again before RowText can render anything.
void clsCCList::PrepareBuilderHelpersForRelease() {
    for (Template& kind : m_templates) kind.pieces.clear();
    m_matrix = nullptr;
    m_strings = SharedTextBlocks();
}

std::string_view clsCCList::MatrixElement(qint32 row, qint32 column, bool) const {
    if (!m_matrix) rt::raise(rt::err::SubscriptOutOfRange);
    // The cells lie row after row in one sequence: with 10 columns, row 2 and column 3 is cell 23.
    // The product is formed in 64 bits, so a large file does not overflow it.
    return m_matrix->CellUtf8(qint64(row) * m_matrixColumns + column);
}

// MatrixElement returns a view that owns no bytes; this makes a string that stays valid after the
// matrix has gone.
QString clsCCList::MatrixText(qint32 row, qint32 column, bool bDeltas) const {
    const std::string_view text = MatrixElement(row, column, bDeltas);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void clsCCList::CreateMasterContactLists(clsSaxContentHandler& handler) {
    Procedure proc(QStringLiteral("clsCCList.CreateMasterContactLists"));
    proc.inner([&] {
        if (m_masterCount <= 0) return;
        // The lists get their full length first, because AddRow assigns to existing entries and
        // does not append.
        for (auto& list : m_masterLists) list = modArrayUtils::newArray<QString>(m_masterCount);
        m_matrix = &handler;
        m_matrixColumns = handler.NumColumns();
        const qint32 idColumn = NodeIndex(QStringLiteral("contactID"), false);
        // target moves on only for rows that were kept, so it never passes row. With 5 rows, one
        // of them without an ID, it ends at 4, and the count and the lists are cut to 4.
        qint32 target = 0;
        for (qint32 row = 0; row < m_masterCount; ++row) {
            proc.step();
            AddRow(target, row, idColumn, false);
        }
        // Rows skipped for an empty contact ID leave no empty entries behind.
        if (target < m_masterCount) {
            m_masterCount = target;
            for (auto& list : m_masterLists) list->resize(std::size_t(target));
        }
    });
}

// Fetches the cells once for the three templates of a row. The byte total is part of RowText's
// length bound, so this has to run for a row before RowText does.
void clsCCList::ReadRowCells(qint32 row) {
    if (!m_matrix) rt::raise(rt::err::SubscriptOutOfRange);
    m_matrix->RowUtf8(row, m_rowCells);
    m_rowBytes = 0;
    for (const std::string_view cell : m_rowCells) m_rowBytes += qsizetype(cell.size());
}

// A row whose cells are all ASCII is written straight into its string; any other is
// joined in UTF-8 and decoded by the runtime, as the lists always were.
QString clsCCList::RowText(const Template& kind) {
    // No more characters than its literals and each cell as often as the template uses one most.
    const qsizetype most = kind.literalUnits + kind.mostUsesOfAColumn * m_rowBytes;
    // Example for the bound: with 2 literal characters, a 4-byte cell used twice and a 6-byte cell
    // used once, the text takes 2 + 8 + 6 = 16 characters, and the limit is 2 + 2 * 10 = 22.
    // Counting bytes is enough, as UTF-8 never decodes to more UTF-16 units than it has bytes.
    std::optional<QString> ascii = m_strings.written(most, [&](char16_t* out) -> std::optional<qsizetype> {
        char16_t* at = out;
        for (const Template::Slot& slot : kind.pieces) {
            if (slot.column < 0) {
                for (const char16_t c : slot.characters) *at++ = c;  // a few characters: no call
                continue;
            }
            const std::string_view cell = m_rowCells[std::size_t(slot.column)];
            // The first cell that is not ASCII gives up the direct attempt, and the row is built
            // again from its first slot below. Literals need no such test, as they are already
            // UTF-16.
            if (!SharedTextBlocks::widenAscii(cell, at)) return std::nullopt;
            at += cell.size();
        }
        return qsizetype(at - out);
    });
    if (ascii) return *std::move(ascii);
    m_rowText.clear();
    for (const Template::Slot& slot : kind.pieces)
        m_rowText += slot.column < 0 ? std::string_view(slot.literal) : m_rowCells[std::size_t(slot.column)];
    return m_strings.fromUtf8(m_rowText);
}

// Renders one matrix row into the entry at targetIndex, which must lie inside the lists, and
// advances the index only when the row was written. Callers use that to tell a skipped row from a
// stored one: MergeDeltas compares the index before and after the call.
void clsCCList::AddRow(qint32& targetIndex, qint32 row, qint32 idColumn, bool bDeltas) {
    Procedure proc(QStringLiteral("clsCCList.AddRow"));
    proc.inner([&] {
        ReadRowCells(row);
        const std::string_view id = m_rowCells[std::size_t(idColumn)];  // a column, found by NodeIndex
        // Tested before anything is stored, so a skipped row leaves its entry free for the next
        // one. Only an empty ID is skipped here; one of blanks is stored.
        if (id.empty()) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("ContactID is empty.  Exiting sub."), 2, true, true);
            return;
        }
        Lists& target = bDeltas ? m_finalLists : m_masterLists;
        const std::size_t at = std::size_t(targetIndex);
        for (std::size_t kind = 0; kind < m_templates.size(); ++kind) {
            proc.step();
            QString text = RowText(m_templates[kind]);
            if (!bDeltas && kind == 0 && text.isEmpty())
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("DBUpdate ") + QString::number(targetIndex) +
                                                            QStringLiteral(" is empty."));
            // Kinds 0, 1 and 2 go to lists 2, 0 and 1: database update, long display and short
            // display.
            target[kListOfKind[kind]]->at(at) = std::move(text);
        }
        QString idText = m_strings.fromUtf8(id);
        // The ID goes into two lists, and list 3 is the one MergeDeltas reads to match contacts.
        // The copy has to come before the move, which gives up idText's contents.
        target[4]->at(at) = idText;
        target[3]->at(at) = std::move(idText);
        ++targetIndex;
    });
}
