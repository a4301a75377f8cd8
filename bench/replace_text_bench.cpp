// ReplaceText over whole report pages, against two plain ways of doing it and against
// filling every placeholder in one pass.
#include "report/Placeholders.h"
#include "report/ReplaceText.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// The placeholders a package view fills, in the order the reports replace them.
const QStringList Placeholders = {
    QStringLiteral("$V.Version"),        QStringLiteral("$V.FNV64"),      QStringLiteral("$V.InstPrefix"),
    QStringLiteral("$V.InstName"),       QStringLiteral("$V.Inst"),       QStringLiteral("$V.Debug"),
    QStringLiteral("$V.Icons"),          QStringLiteral("$V.LDES"),       QStringLiteral("$V.PTRN"),
    QStringLiteral("$V.Sims"),           QStringLiteral("$V.CASParts"),   QStringLiteral("$V.ObjDefs"),
    QStringLiteral("$V.Patterns"),       QStringLiteral("$R.Name"),       QStringLiteral("$R.Descr"),
    QStringLiteral("$R.Price"),          QStringLiteral("$R.RoomFlags"),  QStringLiteral("$R.CategoryFlags"),
    QStringLiteral("$R.Moodlet"),        QStringLiteral("$R.BuildFlags"), QStringLiteral("$R.Version"),
    QStringLiteral("$R.TopicRating"),    QStringLiteral("$R.PartType"),   QStringLiteral("$R.TypeFlags"),
    QStringLiteral("$R.AgeGenderFlags"), QStringLiteral("$R.Thumbnail"),  QStringLiteral("$R.ExtraThums"),
    QStringLiteral("$R.TGIName"),        QStringLiteral("$R.TGI"),        QStringLiteral("$R.Info"),
    QStringLiteral("$R.ColOdd"),         QStringLiteral("$R.RowOdd"),     QStringLiteral("$C.Id"),
    QStringLiteral("$F.Template"),       QStringLiteral("$F.View"),       QStringLiteral("$F.Name"),
    QStringLiteral("$F.Size"),           QStringLiteral("$F.FullName"),   QStringLiteral("$F.Path"),
    QStringLiteral("$S.Blank"),          QStringLiteral("$F.Descr"),
};

// A page of package rows, each naming every placeholder once (in mixed letter case, as
// templates may write them) among ordinary markup, up to about the size in bytes.
QString Page(qsizetype bytes) {
    QString row = QStringLiteral("<article class=\"record\" data-odd=\"1\"><div class=\"pic\">");
    for (int i = 0; i < Placeholders.size(); ++i) {
        const QString name = i % 3 == 0 ? Placeholders[i].toUpper() : Placeholders[i];
        row += QStringLiteral("<span class=\"field\" title=\"value %1\">").arg(i) + name +
               QStringLiteral("</span>\r\n");
    }
    row += QStringLiteral("</div></article>\r\n");
    QString page;
    page.reserve(bytes / 2 + row.size());
    while (page.size() * 2 < bytes)
        page += row;
    return page;
}

// Lower-case copies of page and placeholder, searched again after every replacement.
void LowerCaseFindEachTime(QString& text, const QString& placeholder, const QString& value) {
    const QString lowerPlaceholder = placeholder.toLower();
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.toLower().indexOf(lowerPlaceholder, from);
        if (at < 0)
            return;
        text.replace(at, placeholder.size(), value);
        from = at + value.size();
    }
}

// One lower-case copy of the page per call, searched, and the result built from pieces.
void LowerCaseCopyOnce(QString& text, const QString& placeholder, const QString& value) {
    const QString lower = text.toLower();
    const QString lowerPlaceholder = placeholder.toLower();
    QString result;
    qsizetype done = 0;
    for (qsizetype at = lower.indexOf(lowerPlaceholder); at >= 0;
         at = lower.indexOf(lowerPlaceholder, done)) {
        result += QStringView(text).mid(done, at - done);
        result += value;
        done = at + placeholder.size();
    }
    result += QStringView(text).mid(done);
    text = result;
}

template <typename Replace>
void OnePass(benchmark::State& state, Replace replace) {
    const QString page = Page(state.range(0) * 1024);
    const QString value = QStringLiteral("0x0000000E, 0x00000001");
    // The text lives outside the loop so that freeing the last result is not timed.
    QString text;
    for (auto _ : state) {
        state.PauseTiming();
        text = page;
        text.detach();
        state.ResumeTiming();
        for (const QString& placeholder : Placeholders)
            replace(text, placeholder, value);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
    state.counters["placeholders"] = double(Placeholders.size());
}

void BM_ReplaceText(benchmark::State& state) {
    OnePass(state, [](QString& text, const QString& placeholder, const QString& value) {
        ReplaceText(text, placeholder, value);
    });
}

void BM_LowerCaseFindEachTime(benchmark::State& state) {
    OnePass(state, LowerCaseFindEachTime);
}

void BM_LowerCaseCopyOnce(benchmark::State& state) {
    OnePass(state, LowerCaseCopyOnce);
}

// The same placeholders and value, all in one fill.
void BM_PlaceholderFill(benchmark::State& state) {
    const QString page = Page(state.range(0) * 1024);
    const QString value = QStringLiteral("0x0000000E, 0x00000001");
    TPlaceholderValues values;
    for (int i = 0; i <= int(TPlaceholder::RSurfaceColour); ++i) {
        if (Placeholders.contains(PlaceholderName(TPlaceholder(i))))
            values.Set(TPlaceholder(i), value);
    }
    QString text;
    for (auto _ : state) {
        state.PauseTiming();
        text = page;
        text.detach();
        state.ResumeTiming();
        values.Fill(text);
        benchmark::DoNotOptimize(text.size());
    }
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
}

// Page sizes in KiB: 0.2, 2, 20 and 100 MB.
BENCHMARK(BM_ReplaceText)->Arg(200)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceholderFill)->Arg(200)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowerCaseCopyOnce)->Arg(200)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Quadratic in the page: the larger pages would take hours.
BENCHMARK(BM_LowerCaseFindEachTime)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
