#pragma once

#include <QMessageBox>

// A question asked before something that cannot be taken back: replacing,
// deleting, discarding, overwriting. Its texts are plain (names come from
// disk and are never read as markup), Cancel is its default button, so Return
// never destroys anything, and Escape answers Cancel. Its buttons carry
// mnemonics: Alt and the underlined letter press one. It is wide enough for
// its title to show whole.
class QuestionBox : public QMessageBox {
    Q_OBJECT
public:
    QuestionBox(QWidget* parent, const QString& title, const QString& text,
                const QString& informativeText = QString());

    // Adds a choice; `text` names its mnemonic ("&Replace").
    QPushButton* addChoice(const QString& text, ButtonRole role = DestructiveRole);
    QPushButton* cancelButton() const { return m_cancel; }

    // The buttons' words, with their mnemonics.
    static QString saveText();
    static QString dontSaveText();
    static QString cancelText();
    static QString replaceText();
    static QString deleteText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_cancel;
    bool m_titleKept = false;
};
