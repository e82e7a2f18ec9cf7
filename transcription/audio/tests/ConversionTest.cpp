// Speeds, positions, gray sections, the registrations and the foot-pedal form.
#include "EngineFixture.h"

#include "transcription/audio/PlayerState.h"
#include "transcription/audio/cWordAudioInfo.h"
#include "transcription/audio/frmSelectFootPedalInputDevice.h"
#include "transcription/audio/modWavePlayer.h"

#include "platform/audio/WaveFormat.h"
#include "platform/runtime/Error.h"

#include <QComboBox>
#include <QLabel>
#include <cmath>

using namespace enginetest;
using namespace modWavePlayer;

namespace {

// The cut is rounded half to even: 25 percent of 50 is 12.5, cut 12, leaving 38; of 30 it is 7.5,
// cut 8, leaving 22. A negative factor adds speed, so 100 and -150 make 250, held at 200. A factor
// of 90 leaves 10, raised to 20.
TEST(WordSpeed, TheFactorCutsTheChosenSpeedWithinItsBounds) {
    struct Case {
        qint16 chosen;
        double factor;
        qint16 adjusted;
    } cases[] = {{100, 25, 75}, {100, -150, 200}, {100, 90, 20}, {50, 25, 38}, {30, 25, 22}, {300, 0, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        cWordAudioInfo info;
        info.setDefaultAudioSpeed(c.chosen);
        // Set after the chosen speed, so the factor's own bounds decide the result. Factor 0
        // copies the chosen speed unbounded: 300 is first held at 200 by the line above and then
        // becomes 300 again.
        info.setAudioSpeedFactor(c.factor);
        EXPECT_EQ(info.AdjustedAudioSpeed(), c.adjusted);
    }
    // A change of the chosen speed bounds the word's speed to 50 to 200 until the next word.
    cWordAudioInfo info;
    info.setDefaultAudioSpeed(300);
    EXPECT_EQ(info.AdjustedAudioSpeed(), 200);
    info.setDefaultAudioSpeed(100);
    // The factor leaves 10, raised to 20. Choosing 100 again on the next line repeats that
    // calculation and then lifts the 20 to 50.
    info.setAudioSpeedFactor(90);
    info.setDefaultAudioSpeed(100);
    EXPECT_EQ(info.AdjustedAudioSpeed(), 50);
    // A cut beyond 16 bits leaves the speed as it was; the factor is kept.
    info.setAudioSpeedFactor(1e9);
    EXPECT_EQ(info.AdjustedAudioSpeed(), 50);
    EXPECT_EQ(info.AudioSpeedFactor(), 1e9);
    info.setAudioLengthOfCurrentWord(1600);
    EXPECT_EQ(info.AudioRemainingInCurrentWord(), 1600);
}

using Speeds = Engine;

// Word a runs at 50 less 12, which is 38. Word c, toggled by its action -3, runs at the chosen 50;
// its own factor of 60 would have cut 30 and left 20.
TEST_F(Speeds, ForcedNormalSpeedPlaysTheNextWordsAtAHundredUntilTheSpeedChanges) {
    session->audioControl = true;
    session->speed = 50;
    std::vector<Word> words{{"a", 0, 800, 0, 25}, {"b", 800, 800, 0, 25}, {"c", 1600, 800, -3, 60}, {"d", 2400, 800, 0, 25}};
    ASSERT_TRUE(open(waveFile(muLawFormat(), QByteArray(3200, 0)), words));
    QList<qint16> speeds;
    // Runs inside the session's position report, so each entry is the speed in force at that
    // moment: one for each of the four words and one for the end.
    session->onReport = [&] { speeds << state().m_objWordAudioInfo->AdjustedAudioSpeed(); };
    // Both switches are engine state that outlives a test; Engine::SetUp turns them off again for
    // the next one.
    ForceNormalSpeed(true);
    PlayToggleRecords(true, true);
    player.StartPlay();
    playToTheEnd();
    // The first word keeps its own factor; then 100; the toggled word borrows factor 0
    // (and the end, reported once heard, is the last word's).
    EXPECT_EQ(speeds, (QList<qint16>{38, 100, 50, 100, 100}));
    SetAudioSpeed(80);
    EXPECT_FALSE(state().m_bForceNormalSpeed);
    EXPECT_EQ(state().m_objWordAudioInfo->DefaultAudioSpeed(), 80);
}

using Positions = Engine;

TEST_F(Positions, OffsetsSecondsAndFramesConvert) {
    EXPECT_EQ(CurOffset(), 0) << "no file open";
    // The 7 is a marker: with no file open the call answers -1 and must leave the caller's
    // variable as it was.
    double seconds = 7;
    EXPECT_EQ(PercentPlayed(seconds), -1);
    EXPECT_EQ(seconds, 7);
    // False means only that no seek failed, so it is also the answer when there is no file to seek
    // in.
    EXPECT_FALSE(FileSeek(10));

    // One mu-law byte is one frame, so 16000 bytes at 16000 a second are 16000 frames and exactly
    // one second; offset 4000 is then 25 percent and 0.25 seconds.
    ASSERT_TRUE(open(waveFile(muLawFormat(16000), QByteArray(16000, 0)), {{"a", 0, 16000}}));
    EXPECT_EQ(Length(), 16000);
    EXPECT_EQ(TotalAudio(), 1.0);
    EXPECT_FALSE(FileSeek(4000));
    EXPECT_EQ(CurOffset(), 4000);
    EXPECT_EQ(PercentPlayed(seconds), 25);
    EXPECT_EQ(seconds, 0.25);
    // A negative position is not reported as a failure, yet the file stays where it stood; the
    // offset has to be read to tell.
    EXPECT_FALSE(FileSeek(-1));
    EXPECT_EQ(CurOffset(), 4000);
    EXPECT_FALSE(FileSeek(16000));  // the end of the file
    EXPECT_EQ(PercentPlayed(seconds), 100);
    struct Case {
        qint32 offset, perSecond, ms;
    } toMs[] = {{8000, 16000, 500}, {1000, 3000, 333}, {1000, 16000, 63}, {1, 8000, 0}};
    for (const Case& c : toMs) {
        // The conversion takes its rate from the shared state, so setting it there tries several
        // rates with one open file.
        state().nBytesPerSecond = c.perSecond;
        EXPECT_EQ(ByteOffsetToMilliseconds(c.offset), c.ms) << c.offset << " at " << c.perSecond;
    }
    state().nBytesPerSecond = 8000;
    // This direction counts whole seconds only and cuts towards zero: 999 ms gives 0, 1999 ms
    // gives one second's 8000 bytes, and -1500 ms gives -8000.
    EXPECT_EQ(MillisecondsToByteOffset(999), 0);
    EXPECT_EQ(MillisecondsToByteOffset(1000), 8000);
    EXPECT_EQ(MillisecondsToByteOffset(1999), 8000);
    EXPECT_EQ(MillisecondsToByteOffset(-1500), -8000);
    try {
        // 300000 seconds at 8000 bytes are 2400000000, past the 32-bit limit of 2147483647, so
        // error 6, overflow, is expected in place of a wrapped offset.
        MillisecondsToByteOffset(300000000);
        ADD_FAILURE() << "no overflow";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_TRUE(e.description().contains("Raised at line "));
    }
    // The file stood at its end before this, so the zeros below show that the old position is not
    // carried over.
    CloseFile();
    EXPECT_EQ(CurOffset(), 0) << "the closed file is not asked";
    EXPECT_EQ(AudioFilePosition(), 0);
    EXPECT_EQ(PercentPlayed(seconds), -1);
}

TEST_F(Positions, PcmFramesAreCountedInBlocks) {
    // A 16-bit mono frame takes two bytes: 15999 bytes hold 7999 whole frames and the odd byte is
    // not counted. Seeking to frame 100 therefore lands on byte 200.
    ASSERT_TRUE(open(waveFile(audio::pcm16Mono(8000), QByteArray(15999, 0)), {{"a", 0, 15999}}));
    EXPECT_EQ(Length(), 7999);
    EXPECT_FALSE(FileSeek(100));
    EXPECT_EQ(CurOffset(), 200);
}

// A range over text in which "\f" marks a section break.
class TextRange : public DocumentRange {
public:
    TextRange(qint32 start, qint32 end, QString text = {}) : m_start(start), m_end(end), m_text(std::move(text)) {}
    qint32 Start() const override { return m_start; }
    qint32 End() const override { return m_end; }
    // Even an empty range answers one character, so the cases with equal start and end still have
    // a character to look at.
    qint32 CharacterCount() const override { return std::max(1, m_end - m_start); }
    // Characters are counted from 1: the first one of a range starting at 50 spans 50 to 51.
    qint32 CharacterStart(qint32 i) const override { return m_start + i - 1; }
    qint32 CharacterEnd(qint32 i) const override { return m_start + i; }
    // Positions beyond the given text read as an ordinary letter, so a case has a section break
    // only where it spells one out.
    QString CharacterText(qint32 i) const override { return m_text.mid(i - 1, 1).isEmpty() ? QStringLiteral("x") : m_text.mid(i - 1, 1); }

private:
    qint32 m_start, m_end;
    QString m_text;
};

TEST(GraySections, HeaderFooterAndTheirBreaksAreGray) {
    auto session = std::make_shared<TestSession>();
    // Needs no session registered beforehand, which is why the tests here that register one also
    // clean up.
    EXPECT_FALSE(InGraySections(TextRange(50, 60), true)) << "no session";
    SetModuleQuillonMain(session);
    EXPECT_FALSE(InGraySections(TextRange(50, 60), true)) << "one or two sections";
    session->header = std::make_shared<TextRange>(0, 120);
    session->footer = std::make_shared<TextRange>(900, 1000);
    // The header covers 0 to 120 and the footer 900 to 1000. Direction matters at an edge: a
    // forward delete at 120 is not gray, but a backward one starting at 120 is.
    struct Case {
        const char* name;
        TextRange range;
        bool forward, gray;
    } cases[] = {
        {"in the header", {50, 60}, true, true},
        {"in the body", {300, 310}, true, false},
        {"forward delete at the header's end", {120, 120}, true, false},
        {"ctrl+backspace after a break next to the header", {121, 122, "\f"}, false, true},
        {"ctrl+backspace after ordinary text", {121, 122, "a"}, false, false},
        {"ctrl+backspace touching the header", {120, 121}, false, true},
        {"forward delete ending before the footer", {880, 899}, true, false},
        {"forward delete reaching the footer", {880, 900}, true, true},
        {"a break just before the footer", {898, 899, "\f"}, true, true},
    };
    for (const Case& c : cases) EXPECT_EQ(InGraySections(c.range, c.forward), c.gray) << c.name;
    // A shared end point counts as overlap. Ending at 9 misses a range starting at 10, and an end
    // extension of 1 closes that gap.
    EXPECT_TRUE(bfnRangesOverlap(TextRange(0, 10), TextRange(10, 20), 0));
    EXPECT_FALSE(bfnRangesOverlap(TextRange(0, 9), TextRange(10, 20), 0));
    EXPECT_TRUE(bfnRangesOverlap(TextRange(0, 9), TextRange(10, 20), 1));
    CleanupModWavePlayer();
}

class Document : public DictationDocument {
public:
    QString name, property;
    QString CustomProperty(const QString& key) override {
        // With no property set the document throws, and the test then expects the name and path to
        // come from Name() and Path().
        if (property.isEmpty()) throw rt::Error(5, QStringLiteral("Invalid procedure call or argument"));
        return key == QLatin1String("DictationName") ? property : QStringLiteral("/data/dictations");
    }
    QString Name() override { return name; }
    QString Path() override { return QStringLiteral("/home/doc"); }
};

TEST(Registration, TheSessionsSettingsAndTheDictationsName) {
    auto session = std::make_shared<TestSession>();
    session->speed = 80;
    session->volume = 120;
    session->audioControl = true;
    SetModuleQuillonMain(session);
    EXPECT_EQ(SessionObject(), session);
    EXPECT_TRUE(state().m_bAudioControlEnabled);
    EXPECT_EQ(state().m_nAudioVolume, 120);
    EXPECT_EQ(state().m_nAudioSpeed, 80);
    EXPECT_EQ(state().m_objWordAudioInfo->DefaultAudioSpeed(), 80);
    CleanupModWavePlayer();
    EXPECT_FALSE(SessionObject());

    EXPECT_EQ(DictationName(), "");
    auto document = std::make_shared<Document>();
    document->name = "Local_12.doc";
    setWordDocument(document);
    EXPECT_EQ(DictationName(), "Local_12.doc");
    EXPECT_EQ(DictationPath(), "/home/doc");
    // Only a plain file name is accepted from the stored property. A separator of either kind, or
    // a bare parent reference, makes the name fall back to the document's own.
    for (const char* stored : {"Local_12.wav", "../../etc/passwd", "sub/Local_12.wav", "a\\b.wav", ".."}) {
        document->property = QString::fromLatin1(stored);
        const bool usable = QString::fromLatin1(stored) == "Local_12.wav";
        EXPECT_EQ(DictationName(), usable ? QString::fromLatin1(stored) : QStringLiteral("Local_12.doc")) << stored;
    }
    EXPECT_EQ(DictationPath(), "/data/dictations");
    // The registered document is shared by the whole process, so it is released before the next
    // test.
    setWordDocument(nullptr);
}

using TestAids = Engine;

TEST_F(TestAids, TheByteReadTestReadsOnlyWhatItsBufferHolds) {
    ASSERT_TRUE(open(waveFile(muLawFormat(), QByteArray(4000, 0)), {{"a", 0, 4000}}));
    // The buffer holds a tenth of a second, 800 bytes here, so 801 is the first count too large.
    // An unmoved offset shows that nothing was read.
    for (const char* count : {"0", "-5", "801", "100000"}) {
        // Queued first, because TestReadBytes asks for the count as it runs.
        prompts.input(QString::fromLatin1(count));
        TestReadBytes();
        EXPECT_EQ(CurOffset(), 0) << count;
    }
    prompts.input(QStringLiteral("800"));
    TestReadBytes();
    EXPECT_EQ(CurOffset(), 800);
}

TEST(FootPedalForm, AnswersTheDeviceChosen) {
    struct Case {
        QString chosen;
        bool typed;
        QString answer;
    } cases[] = {{"None", false, ""}, {"none", true, ""}, {"USB Port", false, "USB Port"}, {"COM9", true, "COM9"}};
    // A typed text goes past the list, so COM9 is answered though the list does not offer it, and
    // a lower-case none still means no pedal.
    for (const Case& c : cases) {
        frmSelectFootPedalInputDevice form;
        EXPECT_EQ(form.cbxInputDevice()->count(), 8);
        if (c.typed)
            form.cbxInputDevice()->setEditText(c.chosen);
        else
            form.cbxInputDevice()->setCurrentIndex(form.cbxInputDevice()->findText(c.chosen));
        form.cmdOK_Click();
        EXPECT_EQ(form.sfnInputDevice(), c.answer) << c.chosen.toStdString();
    }
    frmSelectFootPedalInputDevice closed;
    // Closing without OK leaves the starting answer None, unlike choosing None and pressing OK,
    // which gives the empty string.
    closed.show();
    closed.close();
    EXPECT_EQ(closed.sfnInputDevice(), "None");
    EXPECT_EQ(closed.windowTitle(), "Quillon MT - Select Input Device For Your FootPedal");
}

// Laid out in twips for the narrower font of the Windows rule, the device label ran under
// the box beside it in this display's font.
TEST(FootPedalForm, TheDeviceLabelReadsWholeBesideItsBox) {
    frmSelectFootPedalInputDevice form;
    form.show();
    const QLabel* label = nullptr;
    // The label has no accessor on the form, so it is found by its text; a changed caption would
    // fail the null check below.
    for (const QLabel* candidate : form.findChildren<QLabel*>())
        if (candidate->text() == "FootPedal Input Device:") label = candidate;
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_LE(label->geometry().right(), form.cbxInputDevice()->geometry().left());
    EXPECT_TRUE(form.rect().contains(form.cbxInputDevice()->geometry()));
}

}  // namespace
