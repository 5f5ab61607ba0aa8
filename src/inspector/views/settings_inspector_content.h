#pragma once

#include "inspector/views/inspector_content.h"
#include "inspector/views/row_list.h"

class Badge;
class InspectorCard;
class QLabel;
class SymbolLabel;

// The inspector of a Claude Code settings file: its permissions, hook events,
// environment variable names (never their values) and model override, or one
// error card while the text is not a JSON object.
class SettingsInspectorContent : public InspectorContent {
    Q_OBJECT
public:
    explicit SettingsInspectorContent(QWidget* parent = nullptr);

    void refresh(const FileItem& file, const QString& content) override;

    bool showsError() const;
    QLabel* allowCount() const { return m_allowCount; }
    QLabel* denyCount() const { return m_denyCount; }
    const QList<SymbolLabel*>& allowRows() const { return m_allow.rows(); }
    const QList<SymbolLabel*>& denyRows() const { return m_deny.rows(); }
    const QList<SymbolLabel*>& hookRows() const { return m_hooks.rows(); }
    const QList<SymbolLabel*>& envRows() const { return m_env.rows(); }
    Badge* modelBadge() const { return m_model; }

private:
    QWidget* m_cards = nullptr;
    InspectorCard* m_error = nullptr;
    QLabel* m_allowCount = nullptr;
    QLabel* m_noAllow = nullptr;
    RowList<SymbolLabel> m_allow;
    QLabel* m_denyCount = nullptr;
    QLabel* m_noDeny = nullptr;
    RowList<SymbolLabel> m_deny;
    QLabel* m_noHooks = nullptr;
    RowList<SymbolLabel> m_hooks;
    QLabel* m_noEnv = nullptr;
    RowList<SymbolLabel> m_env;
    QLabel* m_defaultModel = nullptr;
    Badge* m_model = nullptr;
};
