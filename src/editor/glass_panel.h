#pragma once

#include "editor/form_look.h"

#include <QFrame>

// A plain container drawn as a rounded glass shape (cards, header rows, the
// empty state).
class GlassPanel : public QFrame {
    Q_OBJECT
public:
    explicit GlassPanel(formlook::Glass glass = formlook::Glass::clear, qreal radius = 12,
                        QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    formlook::Glass m_glass;
    qreal m_radius;
};
