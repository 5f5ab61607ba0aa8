#pragma once

#include <QWidget>

// The first onboarding step: the app's icon and its welcome.
class WelcomeStepView : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeStepView(QWidget* parent = nullptr);
};
