/*
 * Gives each test a temporary home folder and a temporary work folder, plus one SkillLibrary. It
 * clears the settings store before and after every test, so nothing a library persists carries
 * into the next test. Helpers create projects as folders under the work folder, write files, build
 * SKILL.md front matter, make links, and snapshot both trees so a test can assert that an
 * operation wrote nothing. Another helper finds a project's rules by name, kind and enabled state.
 */
#pragma once

#include "library/skill_library.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

// A temporary home and work folder with a fresh library and settings store.
class SkillLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::clearSettings(); }
    void TearDown() override { testsupport::clearSettings(); }

    QString homePath() const { return m_home.path(); }
    QString personalFolder() const { return m_home.path() + "/.claude/skills"; }
    QString workPath() const { return m_work.path(); }

    Project makeProject(const QString& folderName) {
        return projectAt(m_work.path() + u'/' + folderName);
    }
    // Creates the folder first so a later scan finds it. Each call gets a new random id, so two
    // calls on the same path make two distinct projects; the name is the last path component, so
    // ".../work/a" is named "a".
    static Project projectAt(const QString& path) {
        QDir().mkpath(path);
        Project project;
        project.id = QUuid::createUuid();
        project.url = QUrl::fromLocalFile(path);
        project.name = QFileInfo(path).fileName();
        project.dateAdded = QDateTime::currentDateTimeUtc();
        return project;
    }

    static QString write(const QString& path, const QByteArray& content = "body\n") {
        return testsupport::writeFile(path, content);
    }
    static QString write(const Project& project, const QString& relative,
                         const QByteArray& content = "body\n") {
        return write(project.path() + u'/' + relative, content);
    }
    // A null argument leaves its line out: skillText("pdf") gives "---\nname: pdf\n---\n\n#
    // Body\n", with no description line.
    static QByteArray skillText(const QByteArray& name, const QByteArray& description = {}) {
        QByteArray text = "---\n";
        if (!name.isNull())
            text += "name: " + name + "\n";
        if (!description.isNull())
            text += "description: " + description + "\n";
        return text + "---\n\n# Body\n";
    }
    static bool link(const QString& target, const QString& linkPath) {
        return testsupport::makeLink(target, linkPath);
    }
    static bool exists(const QString& path) { return testsupport::existsOrLink(path); }

    static QMap<QString, QByteArray> snapshot(const QString& folder) {
        return testsupport::snapshotTree(folder);
    }
    QMap<QString, QByteArray> snapshotAll() const {
        QMap<QString, QByteArray> all = snapshot(m_home.path());
        all.insert(snapshot(m_work.path()));
        return all;
    }

    // Returns the first rule that matches name, kind and enabled state together. Because isEnabled
    // defaults to true, a disabled copy is found only by passing false.
    static std::optional<SkillLibrary::ProjectRule>
    findRule(const QList<SkillLibrary::ProjectRule>& rules, const QString& name, SkillType type,
             bool isEnabled = true) {
        for (const auto& rule : rules) {
            if (rule.name == name && rule.type == type && rule.isEnabled == isEnabled)
                return rule;
        }
        return std::nullopt;
    }
    std::optional<SkillLibrary::ProjectRule> findRule(const Project& project, const QString& name,
                                                      SkillType type, bool isEnabled = true) const {
        return findRule(library.projectRules().value(project.id), name, type, isEnabled);
    }

    // Declared before library, so both folders exist before the library is constructed and are
    // removed only after it is destroyed.
    testsupport::TempHome m_home;
    QTemporaryDir m_work;
    SkillLibrary library;
};
