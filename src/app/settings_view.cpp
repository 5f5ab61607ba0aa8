/*
 * Builds the settings window and keeps its controls in step with the settings store. Each control
 * writes its value the moment it changes, and every write's result passes through showStoreResult,
 * which shows or hides the refusal caption. loadValues fills the controls with their signals
 * blocked, both at construction and at each show, so displaying stored values never writes them
 * back. The updates section exists only with a non-null UpdateService, and it reads and writes its
 * value through that service rather than through the store.
 */
#include "app/settings_view.h"

#include "platform/network/update_service.h"
#include "platform/settings_store.h"
#include "ui/labels.h"
#include "ui/type_scale.h"
#include "ui/window_placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

QString fontSizeText(int size) {
    return QObject::tr("Font Size: %1").arg(size);
}

} // namespace

SettingsView::SettingsView(UpdateService* updater, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_updater(updater) {
    setWindowTitle(tr("Settings"));
    // Closing the main window ends the app even while this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(windowplacement::fittedSize(QSize(400, 380)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);

    auto* editor = new QGroupBox(tr("Editor"), this);
    auto* editorLayout = new QVBoxLayout(editor);
    m_fontSizeLabel = new QLabel(editor);
    m_fontSize = new QSlider(Qt::Horizontal, editor);
    m_fontSize->setRange(minimumFontSize, maximumFontSize);
    m_fontSize->setSingleStep(1);
    // A page step of 1 makes every key step change the size by one, and each step is written as it
    // happens.
    m_fontSize->setPageStep(1);
    m_fontSize->setTickPosition(QSlider::TicksBelow);
    m_fontSize->setTickInterval(1);
    m_showLineNumbers = new QCheckBox(tr("Show Line Numbers"), editor);
    m_useMonospacedFont = new QCheckBox(tr("Use Monospaced Font"), editor);
    editorLayout->addWidget(m_fontSizeLabel);
    editorLayout->addWidget(m_fontSize);
    editorLayout->addWidget(m_showLineNumbers);
    editorLayout->addWidget(m_useMonospacedFont);
    layout->addWidget(editor);

    if (m_updater) {
        auto* updates = new QGroupBox(tr("Updates"), this);
        auto* updatesLayout = new QVBoxLayout(updates);
        m_automaticUpdates = new QCheckBox(tr("Automatically check for updates"), updates);
        // Set before the toggled connection exists, so it writes nothing; showEvent replaces it
        // with the service's value.
        m_automaticUpdates->setChecked(true);
        m_checkNow = new QPushButton(tr("Check for Updates Now..."), updates);
        updatesLayout->addWidget(m_automaticUpdates);
        updatesLayout->addWidget(m_checkNow, 0, Qt::AlignLeft);
        layout->addWidget(updates);
        connect(m_automaticUpdates, &QCheckBox::toggled, this, [this](bool on) {
            // The service holds this value, not the store, but its result feeds the same caption
            // as the editor values.
            showStoreResult(m_updater->setAutomaticallyChecksForUpdates(on));
        });
        connect(m_checkNow, &QPushButton::clicked, this, &SettingsView::checkForUpdatesRequested);
    }
    layout->addStretch(1);
    // Said where the change was made; a line, not an alert: a slider writes
    // at every step.
    m_storeRefusal = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::orange, this);
    m_storeRefusal->setObjectName(QStringLiteral("storeRefusal"));
    m_storeRefusal->setWordWrap(true);
    m_storeRefusal->hide();
    layout->addWidget(m_storeRefusal);
    // What was refused is stored once the other copy lets go of the file, or
    // with a write made elsewhere: the caption goes with it.
    connect(&SettingsStore::instance(), &SettingsStore::pendingStored, this,
            [this] { showStoreResult(std::nullopt); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_close = buttons->button(QDialogButtonBox::Close);
    // Close and Escape only close the window: every value was already written, so there is nothing
    // to apply or cancel.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    layout->addWidget(buttons);
    // A window, not a dialog, so Escape is wired by hand.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    m_fontSizeLabel->setBuddy(m_fontSize);
    m_fontSize->setAccessibleName(tr("Font Size"));

    // Called before the write connections below exist, so this first fill writes nothing even
    // apart from the blockers.
    loadValues();

    SettingsStore& store = SettingsStore::instance();
    // The store is captured by reference to the instance() singleton. The label follows every
    // slider step, and every step is written.
    connect(m_fontSize, &QSlider::valueChanged, this, [this, &store](int value) {
        m_fontSizeLabel->setText(fontSizeText(value));
        showStoreResult(store.setValue(settingskeys::editorFontSize, double(value)));
    });
    connect(m_showLineNumbers, &QCheckBox::toggled, this, [this, &store](bool on) {
        showStoreResult(store.setValue(settingskeys::showLineNumbers, on));
    });
    connect(m_useMonospacedFont, &QCheckBox::toggled, this, [this, &store](bool on) {
        showStoreResult(store.setValue(settingskeys::useMonospacedFont, on));
    });
}

void SettingsView::showStoreResult(const std::optional<QString>& refused) {
    // A nullopt result means the write was stored, and it hides the caption; any refusal text
    // shows it and replaces the earlier text.
    setLabelText(m_storeRefusal, refused.value_or(QString()));
    m_storeRefusal->setVisible(refused.has_value());
}

void SettingsView::loadValues() {
    const SettingsStore& store = SettingsStore::instance();
    // Rounded, then clamped to the slider's range: a stored 30.6 becomes 31 and then 24, and a
    // stored 9.4 becomes 9 and then 10. The clamped value is not written back.
    const int size = qBound(minimumFontSize, int(qRound(store.editorFontSize())), maximumFontSize);
    // Showing what is stored is no change: nothing is written back.
    const QSignalBlocker sizeBlocker(m_fontSize);
    const QSignalBlocker linesBlocker(m_showLineNumbers);
    const QSignalBlocker monoBlocker(m_useMonospacedFont);
    m_fontSize->setValue(size);
    m_fontSizeLabel->setText(fontSizeText(size));
    // Both toggles default to on when the store has no value for them.
    m_showLineNumbers->setChecked(store.boolValue(settingskeys::showLineNumbers, true));
    m_useMonospacedFont->setChecked(store.boolValue(settingskeys::useMonospacedFont, true));
}

void SettingsView::showEvent(QShowEvent* event) {
    // Centered on the active window only on the first show; later shows keep the window wherever
    // it was moved.
    if (!m_placed) {
        m_placed = true;
        windowplacement::fitAndCenter(this, size(), QApplication::activeWindow());
    }
    // Reloaded on every show, so values changed elsewhere while the window was hidden appear here.
    loadValues();
    if (m_automaticUpdates) {
        // Blocked for the same reason as in loadValues: showing the service's value must not write
        // it back.
        const QSignalBlocker blocker(m_automaticUpdates);
        m_automaticUpdates->setChecked(m_updater->automaticallyChecksForUpdates());
    }
    QWidget::showEvent(event);
}
