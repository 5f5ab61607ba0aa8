#pragma once

#include "platform/named_color.h"

#include <QString>
#include <QWidget>

// A small capsule with a label and a value, the value coloured by its status.
class StatBadge : public QWidget {
    Q_OBJECT
public:
    enum class Status { ok, warning, error };
    // ok: secondary, warning: orange, error: red.
    static NamedColor valueColor(Status status);

    StatBadge(const QString& label, const QString& value, Status status, QWidget* parent = nullptr);

    void setValue(const QString& value, Status status);
    QString label() const { return m_label; }
    QString value() const { return m_value; }
    Status status() const { return m_status; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_value;
    Status m_status;
};
