#pragma once

#include "inspector_views/inspector_content.h"
class AssistantRowList;
class Badge;
class InspectorCard;
class QLabel;

// The inspector of a Claude Code settings file: its permissions, hook events,
// environment variable names (never their values) and model override, or one
// error card while the text is not a JSON object.
class SettingsInspectorContent : public InspectorContent {
    Q_OBJECT
public:
    explicit SettingsInspectorContent(QWidget* parent = nullptr);

    Reader reader() override;

    bool showsError() const;
    QLabel* allowCount() const { return m_allowCount; }
    QLabel* denyCount() const { return m_denyCount; }
    // The entries, one painted row each.
    AssistantRowList* allowList() const { return m_allow; }
    AssistantRowList* denyList() const { return m_deny; }
    AssistantRowList* hookList() const { return m_hooks; }
    AssistantRowList* envList() const { return m_env; }
    Badge* modelBadge() const { return m_model; }

private:
    struct Reading;
    void showReading(const Reading& reading);

    QWidget* m_cards = nullptr;
    InspectorCard* m_error = nullptr;
    QLabel* m_allowCount = nullptr;
    QLabel* m_noAllow = nullptr;
    AssistantRowList* m_allow = nullptr;
    QLabel* m_denyCount = nullptr;
    QLabel* m_noDeny = nullptr;
    AssistantRowList* m_deny = nullptr;
    QLabel* m_noHooks = nullptr;
    AssistantRowList* m_hooks = nullptr;
    QLabel* m_noEnv = nullptr;
    AssistantRowList* m_env = nullptr;
    QLabel* m_defaultModel = nullptr;
    Badge* m_model = nullptr;
};
