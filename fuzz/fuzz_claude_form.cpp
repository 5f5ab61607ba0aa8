#include "fuzz_check.h"
#include "model/claude_form_model.h"
#include "model/form_text.h"

#include <cstddef>
#include <cstdint>

namespace {

QString describe(const ClaudeFormModel& model) {
    QString out;
    for (const ClaudeFormModel::ClaudeSection& s : model.sections())
        out += QStringLiteral("[%1|%2|%3]\n").arg(s.level).arg(s.title, s.content);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString content = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto model = ClaudeFormModel::parse(content);
    const QString first = model->toMarkdown();

    // Rendering what was parsed and parsing it again gives the same sections
    // and the same text.
    const auto again = ClaudeFormModel::parse(first);
    FUZZ_CHECK(describe(*model) == describe(*again), describe(*model), describe(*again));
    const QString second = again->toMarkdown();
    FUZZ_CHECK(first == second, first, second);
    // The final line break stays as the file had it.
    FUZZ_CHECK(content.isEmpty() ||
                   formtext::endsWithLineBreak(first) == formtext::endsWithLineBreak(content),
               content, first);

    // The operations stay inside the list whatever offsets they get.
    const int count = int(model->sections().size());
    const int from = size > 0 ? int(data[0] % 8) - 2 : 0;
    const int to = size > 1 ? int(data[1] % 8) - 2 : 0;
    model->moveSection(from, to);
    FUZZ_CHECK(model->sections().size() == count, first, model->toMarkdown());
    if (count > 0) {
        const QUuid id = model->sections()[0].id;
        model->updateSection(id, QStringLiteral("T"), 2, QStringLiteral("c"));
        model->removeSection(id);
        FUZZ_CHECK(model->sections().size() == count - 1, first, model->toMarkdown());
    }
    model->addSection(QStringLiteral("New"), 1);
    model->toMarkdown();
    return 0;
}
