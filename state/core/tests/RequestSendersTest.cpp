// Every request type the request server can start has the sender its row says: a type with
// its row, start and handlers but that no code puts in a request's actions builds and passes
// every other test, and the program never asks for it. The check reads the senders' code itself
// (comments and text left out) and takes a type named there as posted unless the statement
// only reads an answer of that type.
#include "requestserver/dispatch/RequestTable.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <map>

namespace {

using ReqServer::PostedBy;

// The code of a C++ source: comments, string and character literals become spaces.
QString codeOf(const QString& text) {
    QString code;
    code.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            while (i < text.size() && text[i] != u'\n') ++i;
            code += u'\n';
        } else if (c == u'/' && next == u'*') {
            i = text.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0) break;
            ++i;
            code += u' ';
        } else if (c == u'"' || c == u'\'') {
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == u'\\') ++i;
            code += u' ';
        } else {
            code += c;
        }
    }
    return code;
}

// Statements that only take an answer out of a finished request.
bool readsAnAnswer(const QString& statement) {
    static const QRegularExpression reading(QStringLiteral("\\b(take|TakeOrAbend|GetFirst)\\s*\\("));
    return reading.match(statement).hasMatch();
}

// The type names the state's code posts, each with the file it is first seen in.
std::map<QString, QString> postedByTheState() {
    const QString root = QStringLiteral(QUILLON_SOURCE_DIR "/");
    static const QRegularExpression typeName(QStringLiteral("\\bDBR_[A-Z0-9_]+\\b"));
    std::map<QString, QString> posted;
    QDirIterator files(root + QStringLiteral("state"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString relative = files.next().mid(root.size());
        if (relative.contains(QLatin1String("/tests/"))) continue;
        QFile file(files.filePath());
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (const QString& statement : codeOf(QString::fromUtf8(file.readAll())).split(u';')) {
            if (readsAnAnswer(statement)) continue;
            for (auto match = typeName.globalMatch(statement); match.hasNext();) posted.emplace(match.next().captured(), relative);
        }
    }
    return posted;
}

TEST(RequestSenders, EachTypeIsPostedWhereItsRowSays) {
    const std::map<QString, QString> posted = postedByTheState();
    ASSERT_FALSE(posted.empty()) << "no sender read under " << QUILLON_SOURCE_DIR "/state";
    for (int number = 0; number < kRequestTypeCount; ++number) {
        const char* name = kRequestTypeNames[number];
        const auto found = posted.find(QLatin1String(name));
        if (ReqServer::requestTypeRow(DBR_REQUEST_TYPE(number)).postedBy == PostedBy::State)
            EXPECT_TRUE(found != posted.end())
                << name << " is posted by the state, its row in requestserver/dispatch/RequestTable.h says, but no code under state/ "
                << "puts it in a request's actions: its sender (clsStateMain::AddReviewModeActions, or the flow's own file) is missing";
        else
            EXPECT_TRUE(found == posted.end())
                << name << " is put in a request's actions in " << found->second.toStdString()
                << ", but its row in requestserver/dispatch/RequestTable.h says the state does not post it";
    }
}

// The check finds a sender where one is, and not in a handler that only reads the answer.
TEST(RequestSenders, AnAnswerReadIsNoSender) {
    const QString code = codeOf(QStringLiteral("spec->SetActions({qint32(A::DBR_QASCORE)}); // DBR_CHECKOUT\n"
                                               "const auto generic = followup::take(request, A::DBR_LOCKEDLIST);\n"
                                               "trace(\"DBR_UPLOAD\");"));
    QStringList seen;
    for (const QString& statement : code.split(u';'))
        if (!readsAnAnswer(statement) && statement.contains(QLatin1String("DBR_"))) seen << statement.trimmed();
    EXPECT_EQ(seen, QStringList{QStringLiteral("spec->SetActions({qint32(A::DBR_QASCORE)})")});
}

}  // namespace
