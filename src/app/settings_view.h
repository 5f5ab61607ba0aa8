#pragma once

#include <QWidget>

#include <optional>

class UpdateService;
class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

// The settings window: the three editor values, written to the settings store
// as soon as a control changes, and the "Updates" section when the build has
// an update feed (a non-null service). A write the settings file refuses holds
// for the session and waits to be stored; a line above the Close button says
// why until a later write from the window is stored.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    explicit SettingsView(UpdateService* updater, QWidget* parent = nullptr);

    static constexpr int minimumFontSize = 10;
    static constexpr int maximumFontSize = 24;

    QSlider* fontSizeSlider() const { return m_fontSize; }
    QLabel* fontSizeLabel() const { return m_fontSizeLabel; }
    QCheckBox* showLineNumbersToggle() const { return m_showLineNumbers; }
    QCheckBox* useMonospacedFontToggle() const { return m_useMonospacedFont; }
    // Null when the build has no update feed.
    QCheckBox* automaticUpdatesToggle() const { return m_automaticUpdates; }
    QPushButton* checkForUpdatesButton() const { return m_checkNow; }
    QPushButton* closeButton() const { return m_close; }

signals:
    // "Check for Updates Now...": whoever shows the check's result answers it.
    void checkForUpdatesRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadValues();
    void showStoreResult(const std::optional<QString>& refused);

    UpdateService* m_updater;
    QSlider* m_fontSize = nullptr;
    QLabel* m_fontSizeLabel = nullptr;
    QCheckBox* m_showLineNumbers = nullptr;
    QCheckBox* m_useMonospacedFont = nullptr;
    QCheckBox* m_automaticUpdates = nullptr;
    QPushButton* m_checkNow = nullptr;
    QPushButton* m_close = nullptr;
    // Why the window's last write was not stored; hidden while none was refused.
    QLabel* m_storeRefusal = nullptr;
    bool m_placed = false;
};
