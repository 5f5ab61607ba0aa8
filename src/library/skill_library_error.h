#pragma once

#include <QString>

#include <optional>

// The failure of a skill library operation. The library's own errors carry the
// domain "SkillLibrary" and a code; a failed file step is passed on with the
// file layer's own message under the domain "File". One file result is no
// failure: a delete or replace that took the old copy from its name but could
// not remove all of it (filesLeft) is done, and its message says what waits
// where, for the user to see.
struct SkillLibraryError {
    static inline const QString libraryDomain = QStringLiteral("SkillLibrary");
    static inline const QString fileDomain = QStringLiteral("File");

    enum Code {
        fileFailure = 0,
        ruleExists = 1,     // "Rule '<base name>' already exists in this project"
        sourceNotFound = 2, // "Could not find source for skill/rule '<base name>'"
        unsafeName = 3,     // a name or path that is not one entry of the kind's folder
        linkedSkill = 4,    // a skill folder that is a link: its files belong elsewhere
        notAProject = 5,    // the personal ~/.claude folder as the target of a copy
        filesLeft = 6,      // done, but files of the old copy wait under a hidden name
    };

    QString domain;
    int code = 0;
    QString message;

    QString localizedDescription() const { return message; }

    static SkillLibraryError library(Code code, const QString& message) {
        return {libraryDomain, int(code), message};
    }
    static SkillLibraryError file(const QString& message) {
        return {fileDomain, fileFailure, message};
    }
    static SkillLibraryError leftBehind(const QString& message) {
        return {fileDomain, filesLeft, message};
    }
    // Whether the operation was done all the same.
    bool leftFilesBehind() const { return domain == fileDomain && code == filesLeft; }

    bool operator==(const SkillLibraryError&) const = default;
};

// Empty on success; a success that left files behind says so (leftFilesBehind).
using SkillLibraryResult = std::optional<SkillLibraryError>;
