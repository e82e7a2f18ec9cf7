#pragma once
// ctlSearchCriteria: the criteria of an online search for a patient, a visit or an order.
// A patient frame shows for every search, and by the header's search type one frame more
// with an account number or with order criteria. It builds the query the state object
// posts, each value percent-encoded (UTF-8) so a typed "&" or "=" stays inside its value;
// refuses a search without a criterion; and tells its owner to post or to give up. Places
// and sizes are twips.
#include "SearchLinks.h"

#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class DatePicker;
}

namespace search {

class ctlSearchCriteria : public QWidget {
    Q_OBJECT
public:
    ctlSearchCriteria(SearchState& state, SearchHeader& header, SearchHost& host, QWidget* parent = nullptr);
    ~ctlSearchCriteria() override;

    void InitControl();
    void Initialize(qint16 searchTypeID);
    void prefillCriteriaField(qint16 fieldTypeID, const QString& criteriaValue, bool bSelectText, bool bAppend);
    void Show();
    void Hide();
    void GetSearchParameters();
    bool WaitingOnSearchResults() const { return m_bWaitingOnSearchResults; }
    void setWaitingOnSearchResults(bool bWaiting) { m_bWaitingOnSearchResults = bWaiting; }
    qint16 CurrentPrefillID() const { return m_nCurrentPrefillID; }
    // The control's place and height, twips.
    QWidget* ControlExtender() { return this; }
    double HeightTwips() const { return m_height; }
    double ButtonsTop() const { return m_buttonsTop; }
    double ButtonsLeft() const { return m_buttonsLeft; }

    // The buttons and the age check, as the user reaches them.
    void cmdSearch_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void txtAge_Validate();

    // The child controls, for the owner's focus and for tests.
    QLineEdit* txtPatientName() const { return m_txtPatientName; }
    QLineEdit* txtMRN() const { return m_txtMRN; }
    QLineEdit* txtAge() const { return m_txtAge; }
    forms::DatePicker* dtBirthDate() const { return m_dtBirthDate; }
    QLineEdit* txtVisitCode(int frame) const { return frame == 2 ? m_txtVisitCode2 : m_txtVisitCode4; }
    QLineEdit* txtOrderItemCode(int frame) const { return frame == 3 ? m_txtOrderItemCode3 : m_txtOrderItemCode4; }
    forms::DatePicker* dtStartDate(int frame) const { return frame == 3 ? m_dtStartDate3 : m_dtStartDate4; }
    forms::DatePicker* dtEndDate(int frame) const { return frame == 3 ? m_dtEndDate3 : m_dtEndDate4; }
    QCheckBox* chkIncludeAll(int frame) const { return frame == 3 ? m_chkIncludeAll3 : m_chkIncludeAll4; }
    QFrame* frame(int number) const { return m_frames[size_t(number - 1)]; }
    QFrame* fraButtons() const { return m_fraButtons; }
    QPushButton* cmdSearch() const { return m_cmdSearch; }
    QWidget* FocusField() const { return m_ctlFocus; }

signals:
    // The query, for the owner to post.
    void SearchParameters(QString& parameterString);
    void Cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct FrameBox {
        double left, top, width, height;
    };
    static const std::array<FrameBox, 4> kFrameBoxes;
    static constexpr double kButtonsWidth = 4695, kButtonsHeight = 645;

    void build();
    void placeButtons(double top, double left);
    void HideFrames();
    void InitializeVars();
    void EmptyFieldValues();
    QString PatientNameForPrefill(qint16 fieldTypeID, const QString& criteriaValue);
    void AppendTextField(QString& query, const QLineEdit* textBox, const QString& key);
    void AppendDateField(QString& query, const forms::DatePicker* datePicker, const QString& key);
    void AppendCheckBox(QString& query, const QCheckBox* checkBox, const QString& key);
    void prefillTextField(QLineEdit* textBox, const QString& text, bool bSelectText, bool bAppend);
    void prefillDateField(forms::DatePicker* datePicker, const QString& text);
    void UserControl_KeyDown(qint32 keyCode);
    void logClick(QObject* watched);
    std::array<forms::DatePicker*, 5> datePickers() const;
    std::vector<QWidget*> inputWidgets() const;

    SearchState& m_state;
    SearchHeader& m_header;
    SearchHost& m_host;

    std::array<QFrame*, 4> m_frames{};
    QFrame* m_fraButtons = nullptr;
    QLineEdit *m_txtPatientName = nullptr, *m_txtMRN = nullptr, *m_txtAge = nullptr;
    QLineEdit *m_txtVisitCode2 = nullptr, *m_txtVisitCode4 = nullptr;
    QLineEdit *m_txtOrderItemCode3 = nullptr, *m_txtOrderItemCode4 = nullptr;
    forms::DatePicker* m_dtBirthDate = nullptr;
    forms::DatePicker *m_dtStartDate3 = nullptr, *m_dtEndDate3 = nullptr;
    forms::DatePicker *m_dtStartDate4 = nullptr, *m_dtEndDate4 = nullptr;
    QCheckBox *m_chkIncludeAll3 = nullptr, *m_chkIncludeAll4 = nullptr;
    QPushButton *m_cmdSearch = nullptr, *m_cmdCancel = nullptr, *m_cmdHelp = nullptr;

    QWidget* m_objExtender = nullptr;
    QLineEdit* m_txtVisitCode = nullptr;
    QLineEdit* m_txtOrderItemCode = nullptr;
    forms::DatePicker* m_dtStartDate = nullptr;
    forms::DatePicker* m_dtEndDate = nullptr;
    QCheckBox* m_chkIncludeAll = nullptr;
    QWidget* m_ctlFocus = nullptr;
    bool m_bHaveCriteria = false;
    bool m_bWaitingOnSearchResults = false;
    qint16 m_nCurrentPrefillID = 0;
    double m_height = 0;
    double m_buttonsTop = 0, m_buttonsLeft = 0;
};

}  // namespace search
