#pragma once
// ctlQAReview: the panel on which a QA reviewer scores the dictation being edited: a score
// from 0 to 100 with up to three decimals and a comment of up to 256 characters, posted
// through the state object; with no score, and the reviewer's consent, the dictation leaves
// the QA review instead. Places and sizes are twips.
#include "QAReviewLinks.h"
#include "platform/com/Events.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class TextArea;
}

namespace qareview {

class ctlQAReview : public QWidget {
    Q_OBJECT
public:
    ctlQAReview(QAScoreState& state, QAScoreHost& host, QWidget* parent = nullptr);
    ~ctlQAReview() override;

    void Init();
    void Display();
    void InitDisplay();
    void Hide();
    bool UploadScore();

    // True when the reviewer has begun to enter a score or comment.
    com::Event<bool&> Changed;

    // The child controls, as the reviewer reaches them.
    QLabel* lblTranscriptionist() const { return m_lblTranscriptionist; }
    QLineEdit* txtScore() const { return m_txtScore; }
    forms::TextArea* txtComment() const { return m_txtComment; }
    QPushButton* cmdClear() const { return m_cmdClear; }

    void cmdClear_Click();

private:
    void build();
    void FireChanged(bool bYes);
    void ClearText();
    void txtScore_Change();
    void txtComment_Change();
    // False when the score was refused (the reviewer has been told why).
    bool ScoreIsValid(const QString& sScore);
    bool UserControl_KeyDown(qint32 keyCode, qint32 shift);

    QAScoreState& m_state;
    QAScoreHost& m_host;
    QLabel* m_lblTranscriptionist = nullptr;
    QLineEdit* m_txtScore = nullptr;
    forms::TextArea* m_txtComment = nullptr;
    QPushButton* m_cmdClear = nullptr;
    QWidget* m_objExtender = nullptr;
    bool m_bChanged = false;
    bool m_bClearing = false;
};

// The score as the server takes it: hundredths, a tie rounded to the even number
// ("87.5" gives "8750", "99.999" gives "10000"). The text is a valid score.
QString ScoreInHundredths(const QString& sScore);

}  // namespace qareview
