// The end of a split: the answer goes to the poster, the new part's number stays on the
// request for the header retrieval of that part; and the one-dictation list it runs on.
#include "../ServerLink.h"
#include "../clsDatabaseRequest.h"
#include "AnswerFiles.h"

#include "platform/prompt/Prompt.h"
#include "platform/xml/Dom.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

// The checks inside the lambda run in a fixed order: simulated failure, storing the answer,
// reading the number, testing it. The simulated failure and the empty number both end in
// CloseRequest, with the reason already in m_sGlobalErrorMessage; the remaining path leaves the
// number in m_sSplitDictationID.
void clsDatabaseRequest::m_objSplitDictation_ResponseComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                              const QString& xmlResponse) {
    const QString caller = QStringLiteral("clsDatabaseRequest.m_objSplitDictation_ResponseComplete");
    GlobalTrace(caller, QStringLiteral("Entering SplitDictation_ResponseComplete"));
    // A server error ends the request: the later actions work on the part it did not make.
    CompleteAnswer({.caller = QStringLiteral("SplitDictation"), .action = DBR_REQUEST_TYPE::DBR_SPLITDICTATION,
                    .closesOnError = true},
                   bErrorsEncountered, errorMessage, [&](clsGenericRequest& request) {
                       // This runs before the answer is stored because choice 2 of the simulation
                       // stores it itself under the same key "1". Returning here also leaves
                       // m_sSplitDictationID untouched.
                       if (TestSplitRequiresExit(request, xmlResponse)) {
                           CloseRequest();
                           return;
                       }
                       // SplitID takes no text of its own but reads the answer back from
                       // ResponseStrings, so the answer must be stored before the call below.
                       request.ResponseStrings()->Add(xmlResponse, QStringLiteral("1"));
                       m_sSplitDictationID = SplitID(request);
                       GlobalTrace(caller, QStringLiteral("SplitDictationID = ") + m_sSplitDictationID);
                       // An answer with a blank UtteranceID element gets here without an error
                       // being raised: "  " is trimmed to an empty string, which SplitID returns
                       // as it is.
                       if (m_sSplitDictationID.isEmpty()) {
                           GlobalTrace(caller, QStringLiteral("Unable to determine SplitDictations Utterance ID."));
                           m_sGlobalErrorMessage =
                               QStringLiteral("Unable to determine SplitDictations Utterance ID in SplitDictation request.");
                           CloseRequest();
                           return;
                       }
                       GlobalTrace(caller, QStringLiteral("Leaving SplitDictation_ResponseComplete"));
                   });
}

// A number comes back as bare digits and a blank element as an empty string; an answer that does
// not parse, lacks the element or holds something else raises. So " 4712 " gives "4712", while
// "47a" raises with the text in the message.
QString clsDatabaseRequest::SplitID(clsGenericRequest& objGenericRequest) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.SplitID"));
    return proc.topLevel([&] {
        const auto answers = objGenericRequest.ResponseStrings();
        proc.step();
        // The count is tested first so that Item(1) is not asked of an empty collection. The empty
        // text then goes to the parser like any other answer.
        const QString answer = answers->Count() > 0 ? answers->Item(1) : QString();
        GlobalTrace(proc.source(), QStringLiteral("XML From SplitDictation Request: \r\n\r\n") + answer, TRACE_LEVEL::tlHEAVYDEBUG);
        xml::Document document;
        if (!document.loadXML(answer)) {
            // The parser's code, line, position and source text all go into the raised message,
            // since the document that holds them ends with this call.
            const xml::ParseError& e = document.parseError();
            rt::raise(-1, QStringLiteral("Error ") + QString::number(e.errorCode) +
                              QStringLiteral(" parsing XML returned from SplitDictation request: \r\n") + e.reason +
                              QStringLiteral("\r\n\r\nThe error occurred at line: ") + QString::number(e.line) +
                              QStringLiteral(" character ") + QString::number(e.linepos) + QStringLiteral(" of the text: \r\n\r\n") +
                              e.srcText);
        }
        // The path starts at the document, so InfoResponse has to be the root and UtteranceID its
        // direct child. An element deeper down is not found and counts as a wrong format.
        const xml::Node id = document.selectSingleNode(QStringLiteral("InfoResponse/UtteranceID"));
        if (!id)
            rt::raise(-1, QStringLiteral("Unexpected format in XML returned by SplitDictation request: \r\n") + answer);
        // The number names the new part's files: digits only, without the blanks around them.
        const QString number = id.text().trimmed();
        // A blank element is kept apart from a missing one: the missing one has raised above, the
        // blank one is left to the caller, which closes the request with its own message.
        if (number.isEmpty()) return QString();
        if (!answerfiles::isDigits(number))
            rt::raise(-1, QStringLiteral("The SplitDictation request returned no dictation number: ") + number);
        return number;
    });
}

// True tells the caller to close the request; by then m_sGlobalErrorMessage is set. False lets the
// real answer through.
bool clsDatabaseRequest::TestSplitRequiresExit(clsGenericRequest& objGenericRequest, const QString& xmlResponse) {
#ifdef NDEBUG
    // The simulated failures are a developer's aid: a release build never offers them.
    (void)objGenericRequest;
    (void)xmlResponse;
    return false;
#else
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.TestSplitRequiresExit"));
    return proc.topLevel([&] {
        // The mere presence of this file in the application folder turns the question on; its
        // content is not read.
        if (!QFile::exists(modAppTrace::AppPath() + QStringLiteral("/TestSplit.flg"))) return false;
        const prompt::InputAnswer answer = prompt::service().askText(
            QStringLiteral("1 = Complete normal processing\r\n2 = Return a split ID and an error\r\n3 = Return an error with no split ID"),
            QStringLiteral("Quillon Debugging"), QStringLiteral("1"), false);
        // Leaving the prompt without entering a text gives an empty choice, which matches none of
        // the three and ends in normal processing after the message box.
        const QString choice = answer.outcome == prompt::InputOutcome::Entered ? answer.text.trimmed() : QString();
        if (choice == QStringLiteral("1")) return false;
        // The request ends up holding both the server's answer and an error, as the second choice
        // promises; the third sets the error alone.
        if (choice == QStringLiteral("2")) {
            objGenericRequest.ResponseStrings()->Add(xmlResponse, QStringLiteral("1"));
            m_sGlobalErrorMessage = QStringLiteral("Bogus error message for debugging");
            return true;
        }
        if (choice == QStringLiteral("3")) {
            m_sGlobalErrorMessage = QStringLiteral("Bogus error message for debuggging");
            return true;
        }
        modAppTrace::MsgBox(QStringLiteral("Unexpected response.  Continuing with normal processing"), 4096);
        return false;
    });
#endif
}

std::vector<UtteranceInfo> clsDatabaseRequest::buildSingleFileRequestList(const QString& sUtteranceID,
                                                                          const QString& sLocationID) {
    Procedure proc(QStringLiteral("clsDatabaseRequest.buildSingleFileRequestList"));
    return proc.inner([&] {
        GlobalTrace(proc.source(), QStringLiteral("sUtteranceID = ") + sUtteranceID + QStringLiteral(", sLocationID = ") + sLocationID);
        // Blanks around the number are dropped, so " 42 " gives 42. An empty text, "12.5" or a
        // value above 2147483647 fails the conversion and raises a type mismatch that quotes the
        // text.
        const auto number = [](const QString& text) {
            bool ok = false;
            const qint32 value = text.trimmed().toInt(&ok);
            if (!ok) rt::raise(rt::err::TypeMismatch, QStringLiteral("Not a number: ") + text);
            return value;
        };
        proc.step();
        UtteranceInfo entry;
        entry.LocationID = number(sLocationID);
        entry.UtteranceID = number(sUtteranceID);
        entry.LinkedDocumentID = QStringLiteral("0");
        entry.IsAddendum = false;
        entry.DocumentVersion = QStringLiteral("0");
        return std::vector<UtteranceInfo>{entry};
    });
}

// The collection is built in a local and put into m_colUtterances as the last step, so a number
// that is refused leaves the earlier dictations in place.
void clsDatabaseRequest::CreateSingleUtteranceCollection(const QString& sUtteranceID, const QString& sDocumentVersion) {
    Procedure proc(QStringLiteral("clsDatabaseRequest.CreateSingleUtteranceCollection"));
    proc.inner([&] {
        proc.step();
        // The text itself becomes part of a file path below, and toInt alone would let a sign
        // through: "-12" converts but is not a plain run of digits.
        if (!answerfiles::isDigits(sUtteranceID))
            rt::raise(rt::err::TypeMismatch, QStringLiteral("Not a dictation number: ") + sUtteranceID);
        bool ok = false;
        const qint32 number = sUtteranceID.toInt(&ok);
        // Digits alone do not make a fitting number: "3000000000" passes the test above but
        // exceeds the 32-bit range, so it is reported as an overflow and not as a type mismatch.
        if (!ok) rt::raise(rt::err::Overflow);
        auto records = std::make_shared<clsUtterances>();
        // Without connection information the record gets location 0.
        records->Add(number, m_objConnectionInfo ? m_objConnectionInfo->CurrentLocationID() : 0, QStringLiteral("8"),
                     modAppTrace::AppPath() + QStringLiteral("/Downloads/Local_") + sUtteranceID + QStringLiteral(".cfg"),
                     sDocumentVersion);
        m_colUtterances = records;
    });
}

}  // namespace ReqServer
