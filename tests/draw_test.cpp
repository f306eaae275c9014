// The draw core: values are a fixed function of the time of day, rows split 0..999 as the table
// says, and the shared counter wraps instead of overflowing.

#include "draw/box_ways.h"
#include "draw/digit_table.h"
#include "draw/draw_step.h"

#include <QTest>
#include <algorithm>
#include <ctime>
#include <limits>
#include <string>

namespace {

class FixedClock final : public draw::Clock {
public:
    draw::TimeOfDay time;
    draw::TimeOfDay timeOfDay() const override { return time; }
};

} // namespace

Q_DECLARE_METATYPE(draw::TimeOfDay)

class DrawTest : public QObject {
    Q_OBJECT

private slots:
    // The draw step reseeds from the clock, counts, and draws; a second Next continues the
    // same sequence without reseeding.
    void drawStepFollowsTheClock_data()
    {
        QTest::addColumn<draw::TimeOfDay>("time");
        QTest::addColumn<uint>("seedAfterReseed");
        QTest::addColumn<int>("value");
        QTest::addColumn<uint>("seedAfterDraw");
        QTest::addColumn<int>("secondValue");
        QTest::addColumn<uint>("seedAfterSecond");
        QTest::newRow("midnight") << draw::TimeOfDay {0, 0, 0, 0} << 0U << 0 << 1U << 31
                                  << 134'775'814U;
        QTest::newRow("12:34:56.789") << draw::TimeOfDay {12, 34, 56, 789} << 45'296'789U << 488
                                      << 2'099'557'098U << 270 << 1'162'356'371U;
        QTest::newRow("23:59:59.999") << draw::TimeOfDay {23, 59, 59, 999} << 86'399'999U << 723
                                      << 3'106'359'292U << 995 << 4'274'149'357U;
    }
    void drawStepFollowsTheClock()
    {
        QFETCH(draw::TimeOfDay, time);
        QFETCH(uint, seedAfterReseed);
        QFETCH(int, value);
        QFETCH(uint, seedAfterDraw);
        QFETCH(int, secondValue);
        QFETCH(uint, seedAfterSecond);

        FixedClock clock;
        clock.time = time;
        draw::RandomSource random(clock);
        random.Reseed();
        QCOMPARE(random.seed(), seedAfterReseed);

        draw::DrawCount counter = 7;
        QCOMPARE(draw::DrawStep(random, counter), value);
        QCOMPARE(counter, 8);
        QCOMPARE(random.seed(), seedAfterDraw);
        QCOMPARE(static_cast<int>(random.Next(1000)), secondValue);
        QCOMPARE(random.seed(), seedAfterSecond);
    }

    // Whatever was drawn in between, two draws at the same moment give the same value.
    void sameMomentSameValue()
    {
        FixedClock clock;
        clock.time = {8, 15, 0, 42};
        draw::RandomSource random(clock);
        draw::DrawCount counter = 0;
        const draw::DrawValue first = draw::DrawStep(random, counter);
        for (int i = 0; i < 5; ++i)
            random.Next(1000);
        clock.time = {20, 0, 0, 1};
        draw::DrawStep(random, counter);
        clock.time = {8, 15, 0, 42};
        QCOMPARE(draw::DrawStep(random, counter), first);
    }

    void counterWrapsAround()
    {
        FixedClock clock;
        draw::RandomSource random(clock);
        draw::DrawCount counter = std::numeric_limits<draw::DrawCount>::max();
        draw::DrawStep(random, counter);
        QCOMPARE(counter, std::numeric_limits<draw::DrawCount>::min());
    }

    // Every row's first and last value, with what the row gives.
    void rowBoundaries_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("digit");
        QTest::addColumn<QString>("comment");
        const struct {
            int first, last;
            const char *digit;
            const char *comment;
        } rows[] = {
            {0, 100, "0", "どうだい！"},     {101, 200, "1", "いいかな？"},
            {201, 300, "2", "買ってみる？"}, {301, 400, "3", "おすすめだよ"},
            {401, 500, "4", "いい数字だね"}, {501, 600, "5", "これはイイネ"},
            {601, 700, "6", "GOODだぜ！"},   {701, 800, "7", "バッチリだね"},
            {801, 900, "8", "さあ買おうか"}, {901, 999, "9", "こりゃいいよ"},
        };
        for (const auto &row : rows) {
            for (const int value : {row.first, row.last}) {
                QTest::addRow("%d", value)
                    << value << QString::fromUtf8(row.digit) << QString::fromUtf8(row.comment);
            }
        }
    }
    void rowBoundaries()
    {
        QFETCH(int, value);
        QFETCH(QString, digit);
        QFETCH(QString, comment);
        const draw::DigitRow &row = draw::PickDigit(value);
        QCOMPARE(QString::fromUtf8(row.digit.data(), row.digit.size()), digit);
        QCOMPARE(row.index, digit.toInt());
        const std::string_view text = draw::PickComment(value);
        QCOMPARE(QString::fromUtf8(text.data(), text.size()), comment);
    }

    // The ten rows share 0..999 as 101, 100 (eight times) and 99 values.
    void rowShares()
    {
        std::array<int, 10> shares {};
        for (int value = 0; value < 1000; ++value)
            ++shares[draw::PickDigit(value).index];
        QCOMPARE(shares, (std::array<int, 10> {101, 100, 100, 100, 100, 100, 100, 100, 100, 99}));
    }

    void timeOfDayWrapsAtMidnight()
    {
        QCOMPARE(draw::timeOfDayAt(draw::millisecondsPerDay + 1), (draw::TimeOfDay {0, 0, 0, 1}));
        QCOMPARE(draw::timeOfDayAt(-1), (draw::TimeOfDay {23, 59, 59, 999}));
        QCOMPARE(draw::millisecondOfDay({23, 59, 59, 999}), draw::millisecondsPerDay - 1);
    }

    // The local time of day is the UTC one moved by the zone's offset, across midnight too.
    void localTimeFollowsTheZone()
    {
        const QByteArray zone = qgetenv("TZ");
        for (const auto &[tz, offset] :
             {std::pair {"JST-9", 9 * 3600'000LL},
              std::pair {"NST+3:30", -(3 * 3600'000LL + 1800'000)}, std::pair {"UTC0", 0LL}}) {
            qputenv("TZ", tz);
            tzset();
            const draw::SystemClock clock;
            const std::int64_t utc = draw::millisecondOfDay(clock.timeOfDay());
            const std::int64_t local = draw::millisecondOfDay(clock.localTimeOfDay());
            const std::int64_t moved
                = ((local - utc - offset) % draw::millisecondsPerDay + draw::millisecondsPerDay)
                % draw::millisecondsPerDay;
            QVERIFY2(moved < 1000 || moved > draw::millisecondsPerDay - 1000, tz);
        }
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        tzset();
    }

    // Every pattern of equal digits a three- or four-digit result can have, in every arrangement
    // of its places, with the number of orders a box bet on it covers (1: straight only).
    void boxWaysByPattern_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("ways");
        const struct {
            const char *digits;
            int ways;
        } patterns[] = {
            {"123", 6},   {"113", 3},   {"131", 3},   {"311", 3},   {"777", 1},   {"1234", 24},
            {"1123", 12}, {"1213", 12}, {"1231", 12}, {"2113", 12}, {"2131", 12}, {"2311", 12},
            {"1122", 6},  {"1212", 6},  {"1221", 6},  {"1112", 4},  {"1121", 4},  {"1211", 4},
            {"2111", 4},  {"0000", 1},  {"42", 2},    {"44", 1},    {"9", 1},
        };
        for (const auto &pattern : patterns)
            QTest::newRow(pattern.digits) << QString::fromLatin1(pattern.digits) << pattern.ways;
    }
    void boxWaysByPattern()
    {
        QFETCH(QString, digits);
        QFETCH(int, ways);
        QCOMPARE(draw::boxWays(digits.toStdString()), std::optional<int>(ways));
    }

    // Against a count of the distinct orders themselves, for every result of up to five digits.
    void boxWaysCountsEveryOrder()
    {
        for (int length = 1; length <= 5; ++length) {
            int end = 1;
            for (int i = 0; i < length; ++i)
                end *= 10;
            for (int number = 0; number < end; ++number) {
                std::string digits = std::to_string(number + end).substr(1);
                const std::optional<int> ways = draw::boxWays(digits);
                std::ranges::sort(digits);
                int orders = 0;
                do
                    ++orders;
                while (std::next_permutation(digits.begin(), digits.end()));
                if (ways != orders)
                    QFAIL(qPrintable(QStringLiteral("%1: %2 ways, %3 orders")
                                         .arg(QString::fromStdString(digits))
                                         .arg(ways.value_or(-1))
                                         .arg(orders)));
            }
        }
    }

    // A place left empty, or nothing at all, has no box bet to tell of.
    void boxWaysOfAnIncompleteResult()
    {
        for (const char *digits : {"6-7", "-6-4", "---", "", "12a"})
            QCOMPARE(draw::boxWays(digits), std::nullopt);
    }
};

QTEST_APPLESS_MAIN(DrawTest)
#include "draw_test.moc"
