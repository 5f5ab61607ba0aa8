// Validates generated instruction files and SKILL.md files of 10 KB, 100 KB and
// 1 MB, the way the inspector does on every keystroke. Prints one line per
// figure: the median time per call and the throughput, for both validators.
// Then reads the frontmatter of 500 generated skills with bodies of 2 to 20 KB,
// as a library scan does, and compares reading the frontmatter of a skill with
// a 4 MB body to one with a 1 KB body.

#include "harness.h"
#include "library/instruction_validation.h"
#include "library/skill_service.h"
#include "model/frontmatter.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <vector>

namespace {

// Realistic markdown: headings, prose, lists, code, a little non-ASCII text,
// and now and then a line that one of the checks reports.
const QStringList paragraphs{
    QStringLiteral("## Project Overview\n\nThis service indexes documents and answers queries "
                   "over them. The code lives in `src/`, the tests in `tests/`.\n"),
    QStringLiteral("## Standards\n\n- Use four spaces for indentation\n- Keep functions short "
                   "and named for what they do\n- Prefer composition over inheritance\n"),
    QStringLiteral("## Commands\n\n```bash\nnpm install\nnpm run build\nnpm test -- --watch\n"
                   "```\n"),
    QStringLiteral("Les résumés sont générés à la demande; the cache keeps the last 200 "
                   "entries — older ones are dropped first. 🙂\n"),
    QStringLiteral("When a request fails, retry once with a fresh token, then report the "
                   "error with its request id so the logs can be searched.\n"),
    QStringLiteral("### Testing\n\n1. Write the failing test first\n2. Make it pass\n"
                   "3. Refactor while the suite stays green\n"),
    QStringLiteral("    indented_example_value = abcdefghijklmnopqrstuvwxyz0123456789\n"),
    QStringLiteral("Configuration: password = changeme-in-production\n"),
    QStringLiteral("You should run the linter in 2025 before pushing; see tools\\lint.sh.\n"),
    QStringLiteral("Deploy keys look like ghp_abcdefghijklmnopqrstuvwxyz0123456789 and must "
                   "never be committed.\n"),
};

QString generate(qsizetype utf8Bytes, const QString& header) {
    QString text = header;
    qsizetype bytes = text.toUtf8().size();
    for (qsizetype i = 0; bytes < utf8Bytes; ++i) {
        // Mostly plain prose; the lines that match come around one in six.
        const QString& piece = paragraphs[(i * 7) % paragraphs.size()];
        text += piece + u'\n';
        bytes += piece.toUtf8().size() + 1;
    }
    return text;
}

} // namespace

// What --help prints.
constexpr char usage[] =
    "Times the validation of instruction and SKILL.md files of 10 KB, 100 KB and\n"
    "1 MB, then the reading of the frontmatter of 500 skills as a library scan\n"
    "does. Prints one line per figure.\n";

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (const std::optional<int> code = harness::exitForArguments(argc, argv, usage))
        return *code;
    const QString skillHeader =
        QStringLiteral("---\nname: document-index\ndescription: Indexes documents and answers "
                       "queries. Use when the user asks about stored documents.\n"
                       "allowed-tools: Read, Grep\n---\n\n# Document Index\n\n");

    struct Size {
        const char* label;
        qsizetype bytes;
        int runs;
    };
    const Size sizes[] = {{"10KB", 10'000, 51}, {"100KB", 100'000, 21}, {"1MB", 1'000'000, 11}};

    int sink = 0;
    for (const Size& size : sizes) {
        const QString instructions = generate(size.bytes, QString());
        const QString skill = generate(size.bytes, skillHeader);
        const double megabytes = double(instructions.toUtf8().size()) / 1e6;
        const double skillMegabytes = double(skill.toUtf8().size()) / 1e6;

        // One warm-up call each compiles the expressions.
        sink += int(validateInstructionFile(instructions).issues.size());
        sink += int(validateSkill(skill).issues.size());

        const double instructionMs = harness::medianMs(
            size.runs, [&] { sink += int(validateInstructionFile(instructions).issues.size()); });
        const double skillMs =
            harness::medianMs(size.runs, [&] { sink += int(validateSkill(skill).issues.size()); });

        const QString label = QString::fromLatin1(size.label);
        harness::figure("validateInstructionFile " + label + " median", instructionMs, "ms");
        harness::figure("validateInstructionFile " + label + " throughput",
                        megabytes / (instructionMs / 1e3), "MB/s");
        harness::figure("validateSkill " + label + " median", skillMs, "ms");
        harness::figure("validateSkill " + label + " throughput", skillMegabytes / (skillMs / 1e3),
                        "MB/s");
    }
    // The frontmatter as published skills write it, in turn: a name and a
    // description, with a license and tools, quoted, or folded with lists.
    const QStringList frontmatters{
        QStringLiteral("---\nname: document-index\ndescription: Indexes documents and answers "
                       "queries. Use when the user asks about stored documents.\n---\n\n"),
        QStringLiteral("---\nname: document-index\ndescription: Indexes documents and answers "
                       "queries. Use when the user asks about stored documents.\nlicense: MIT\n"
                       "allowed-tools: Read, Grep, Bash(git log:*)\n---\n\n"),
        QStringLiteral("---\nname: \"document-index\"\ndescription: \"Indexes documents: "
                       "answers queries. Use when the user says \\\"find\\\".\"\n---\n\n"),
        QStringLiteral("---\nname: document-index\ndescription: >\n  Indexes documents and "
                       "answers queries.\n  Use when the user asks about stored documents.\n"
                       "allowed-tools:\n  - Read\n  - Grep\n  - Bash(git log:*)\n"
                       "license: MIT\nmetadata:\n  version: 2\n---\n\n"),
    };
    std::vector<QString> skills;
    for (int i = 0; i < 500; ++i) {
        const QString& head = frontmatters[i % frontmatters.size()];
        skills.push_back(generate(head.toUtf8().size() + 2'000 + qsizetype(i) * 18'000 / 499,
                                  head + QStringLiteral("# Document Index\n\n")));
    }
    const auto readAll = [&] {
        for (const QString& text : skills)
            sink += int(parseFrontmatter(text).frontmatter.has_value());
    };
    readAll();
    harness::figure("parseFrontmatter 500 skills (2-20 KB bodies) total",
                    harness::medianMs(31, readAll), "ms", 3);

    // Per call, from batches long enough to time.
    const auto perCall = [&](const QString& text, int batch) {
        return harness::medianMs(21,
                                 [&] {
                                     for (int i = 0; i < batch; ++i)
                                         sink += int(parseFrontmatter(text).frontmatter->size());
                                 }) /
               batch;
    };
    const QString& frontmatter = frontmatters.last();
    const qsizetype head = frontmatter.toUtf8().size();
    const QString small = generate(head + 1'000, frontmatter);
    const QString large = generate(head + 4'000'000, frontmatter);
    const double smallMs = perCall(small, 2000);
    const double largeMs = perCall(large, 20);
    harness::figure("parseFrontmatter 1 KB body median", smallMs * 1e3, "us", 3);
    harness::figure("parseFrontmatter 4 MB body median", largeMs * 1e3, "us", 3);
    harness::figure("parseFrontmatter 4 MB body / 1 KB body", largeMs / smallMs, "x");
    harness::figure("issues seen", sink, "issues");
    return 0;
}
