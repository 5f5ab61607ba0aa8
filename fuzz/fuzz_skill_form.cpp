#include "fuzz_check.h"
#include "model/form_text.h"
#include "model/frontmatter.h"
#include "model/skill_form_model.h"
#include "platform/text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

namespace {

QString describe(const SkillFormModel& model) {
    QString out =
        QStringLiteral("name[%1]\ndescription[%2]\n").arg(model.name(), model.description());
    for (const QString& tool : model.allowedTools())
        out += QStringLiteral("tool[%1]\n").arg(tool);
    for (const auto& command : model.hooks().preToolUse)
        out += QStringLiteral("pre[%1]\n").arg(command.command);
    for (const auto& command : model.hooks().postToolUse)
        out += QStringLiteral("post[%1]\n").arg(command.command);
    // Leading line breaks of the body are not kept by a round trip: a text
    // without frontmatter is the body as a whole, but a written body always
    // starts after one empty line.
    QString body = model.bodyContent();
    while (!body.isEmpty() && textutil::isNewline(body[0]))
        body.remove(0, 1);
    return out + QStringLiteral("body[%1]\n").arg(body);
}

QString take(FuzzedDataProvider& provider) {
    const std::string bytes = provider.ConsumeRandomLengthString(200);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// Values as they read back: every line break becomes "\n".
QString lineBreaksAsLf(const QString& text) {
    return textutil::splitLines(text).join(u'\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string file = provider.ConsumeRandomLengthString(1 << 16);
    const QString content = QString::fromUtf8(file.data(), qsizetype(file.size()));
    if (std::getenv("FUZZ_VERBOSE"))
        std::fprintf(stderr, "input:\n%s\n", qUtf8Printable(visible(content)));

    // Whatever the file, writing what was read reads back the same fields and
    // is stable: a second pass changes nothing.
    const auto model = SkillFormModel::parse(content);
    const QString first = model->toMarkdown();
    const auto again = SkillFormModel::parse(first);
    FUZZ_CHECK(describe(*model) == describe(*again), describe(*model), describe(*again));
    const QString second = again->toMarkdown();
    FUZZ_CHECK(first == second, first, second);

    // Fields set by the form read back exactly as set, through the form and
    // through parseFrontmatter, and no value ends the frontmatter early.
    model->setName(take(provider));
    model->setDescription(take(provider));
    QStringList tools;
    const int toolCount = provider.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < toolCount; ++i)
        tools.append(take(provider));
    model->setAllowedTools(tools);
    SkillFormModel::SkillHooks hooks = model->hooks();
    const int commandCount = provider.ConsumeIntegralInRange(0, 2);
    for (int i = 0; i < commandCount; ++i) {
        auto& list = provider.ConsumeBool() ? hooks.preToolUse : hooks.postToolUse;
        list.append({QUuid::createUuid(), take(provider)});
    }
    model->setHooks(hooks);
    if (provider.ConsumeBool())
        model->setBodyContent(take(provider));

    const QString edited = model->toMarkdown();
    const auto read = SkillFormModel::parse(edited);
    FUZZ_CHECK(read->name() == model->name(), edited, read->name());
    FUZZ_CHECK(read->description() == model->description(), edited, read->description());
    const std::optional<Frontmatter> frontmatter = parseFrontmatter(edited).frontmatter;
    FUZZ_CHECK(frontmatter &&
                   frontmatter->value(QStringLiteral("description")).text() == model->description(),
               edited, frontmatter ? frontmatter->value(QStringLiteral("description")).text() : "");
    FUZZ_CHECK(read->allowedTools() == model->allowedTools(), edited,
               read->allowedTools().join(u'|'));
    const auto commands = [](const QList<SkillFormModel::SkillHooks::HookCommand>& list) {
        QStringList out;
        for (const auto& command : list)
            out.append(command.command);
        return out;
    };
    FUZZ_CHECK(commands(read->hooks().preToolUse) == commands(model->hooks().preToolUse), edited,
               commands(read->hooks().preToolUse).join(u'|'));
    FUZZ_CHECK(commands(read->hooks().postToolUse) == commands(model->hooks().postToolUse), edited,
               commands(read->hooks().postToolUse).join(u'|'));

    QString body = lineBreaksAsLf(model->bodyContent());
    while (!body.isEmpty() && body[0] == u'\n')
        body.remove(0, 1);
    // The text keeps the final line break the file had, whatever the body ends with.
    if (!content.isEmpty() && !body.isEmpty())
        formtext::setFinalLineBreak(body, formtext::endsWithLineBreak(content));
    FUZZ_CHECK(content.isEmpty() ||
                   formtext::endsWithLineBreak(edited) == formtext::endsWithLineBreak(content),
               content, edited);
    FUZZ_CHECK(read->bodyContent() == body, edited, read->bodyContent());
    FUZZ_CHECK(frontmatterLayout(edited).body() == body, edited, frontmatterLayout(edited).body());
    FUZZ_CHECK(read->toMarkdown() == edited, edited, read->toMarkdown());

    // Chips ticked and unticked one at a time: each change reads back as the
    // tools chosen, and writes what a model read again from the text writes
    // (the window reads it again beside the same saved file).
    static const QStringList offered{"Bash", "Read", "Edit", "Grep"};
    const int toggles = read->keptFields().allowedTools ? 0 : provider.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < toggles; ++i) {
        const QString tool = provider.ConsumeBool()
                                 ? take(provider)
                                 : offered[provider.ConsumeIntegralInRange(0, 3)];
        QStringList chosen = read->allowedTools();
        if (!chosen.removeOne(tool))
            chosen.append(tool);
        const QString before = read->toMarkdown();
        const auto reread = SkillFormModel::parse(before, edited);
        read->setAllowedTools(chosen);
        reread->setAllowedTools(chosen);
        const QString ticked = read->toMarkdown();
        FUZZ_CHECK(ticked == reread->toMarkdown(), ticked, reread->toMarkdown());
        FUZZ_CHECK(SkillFormModel::parse(ticked)->allowedTools() == chosen, ticked,
                   chosen.join(u'|'));
        FUZZ_CHECK(frontmatterLayout(ticked).body() == frontmatterLayout(before).body(), before,
                   ticked);
    }
    return 0;
}
