// The base of the new-space wizard's pages: a page of 402 x 153 dialog units with a caption, set up
// once when first shown, told when it becomes current, and asked to write its answers into the sheet
// when it is left by Back or Next (the last page when Finish is pressed).
#pragma once

#include <QWizardPage>

class NewSpaceSheet;

class CNewSpaceWizPage : public QWizardPage {
    Q_OBJECT
public:
    // Which of Back, Next and Finish the page offers.
    enum Button { Back = 1, Next = 2, Finish = 4 };

    CNewSpaceWizPage(int dialogId, const QString& caption, int buttons);

    int dialogId() const { return m_dialogId; }
    const QString& caption() const { return m_caption; }
    int wizardButtons() const { return m_buttons; }

    // The page became current: OnInitDialog the first time, then OnSetActive.
    void activate();
    // Writes the page's answers into the sheet; false keeps the page open.
    virtual bool OnKillActive() { return true; }
    // Finish on this page; false keeps the wizard open.
    virtual bool OnWizardFinish() { return OnKillActive(); }

    // The sheet the page was added to; std::logic_error before that.
    NewSpaceSheet& sheet() const;

protected:
    virtual void OnInitDialog() {}
    virtual void OnSetActive() {}

    bool validatePage() override;
    void cleanupPage() override;
    // "id<number>" of a control.
    static QString controlName(int id);

private:
    int m_dialogId;
    QString m_caption;
    int m_buttons;
    bool m_initialised = false;
};
