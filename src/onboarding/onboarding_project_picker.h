#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class CapsuleButton;
class QPushButton;

// The small sheet of the onboarding in which the user picks a first project
// folder. It opens with "Choose Folder..." focused, so Return chooses. Choosing
// one adds it and closes the sheet as accepted; Cancel (or Escape) closes only
// this sheet.
class OnboardingProjectPicker : public QDialog {
    Q_OBJECT
public:
    OnboardingProjectPicker(std::function<void(const QUrl&)> addProject, QWidget* parent);

    CapsuleButton* chooseFolderButton() const { return m_choose; }
    QPushButton* cancelButton() const { return m_cancel; }

    // "Choose Folder...": a cancelled or empty panel keeps the sheet open.
    void chooseFolder();

private:
    std::function<void(const QUrl&)> m_addProject;
    CapsuleButton* m_choose;
    QPushButton* m_cancel;
};
