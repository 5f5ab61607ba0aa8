#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

// One hook command: a terminal symbol, the command field and a delete button.
// Every edit is reported at once, so nothing typed waits for the field to
// lose focus.
class HookRow : public QWidget {
    Q_OBJECT
public:
    HookRow(const QString& command, QWidget* parent = nullptr);

    // The command as the model last held it.
    QString command() const { return m_command; }
    QString editedCommand() const;
    QLineEdit* field() const { return m_field; }
    QToolButton* deleteButton() const { return m_delete; }

signals:
    void commandEdited(const QString& command);
    void deleteRequested();

private:
    QString m_command;
    QLineEdit* m_field = nullptr;
    QToolButton* m_delete = nullptr;
};
