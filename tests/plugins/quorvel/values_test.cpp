// Texts, number conversions, the name hash and the containers of the interpreter.
#include "plugins/quorvel/qrvcontainers.h"
#include "plugins/quorvel/qrvprogram.h"
#include "plugins/quorvel/qrvstring.h"

#include <gtest/gtest.h>

#include <clocale>

// The apostrophe in "It's Q" must not open a quoted text of its own, or the Z after it would keep
// its capital.
TEST(QRVString, CaseAndBlanksChangeOnlyOutsideQuotes)
{
    QRVString s("If X == 'AbC' Then \"It's Q\" Z");
    s.ToLowerCase();
    EXPECT_EQ(s.Std(), "if x == 'AbC' then \"It's Q\" z");

    QRVString r("a = b + 'x y' * \" p  q \"\t+ c");
    r.RemoveSpaces();
    EXPECT_EQ(r.Std(), "a=b+'x y'*\" p  q \"+c");
}

// An empty or blank text converts to 0 and counts as a success, while anything left over after the
// number refuses the whole text: "12a" does not give 12, nor "1 2" a 1.
TEST(QRVString, ToDoubleAcceptsWholeNumbersOnly)
{
    struct Case {
        char const* text;
        int ok;
        double value;
    } const cases[] = {
        {"12", 1, 12}, {"  12  ", 1, 12}, {"1e3", 1, 1000}, {"", 1, 0}, {"   ", 1, 0},
        {"-2.5", 1, -2.5}, {"12a", 0, 0}, {"1 2", 0, 0}, {"abc", 0, 0},
    };
    for (Case const& c : cases) {
        double v = -99;
        EXPECT_EQ(QRVStringU::ToDouble(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(QRVString, NumbersUseTheCLocaleWhateverTheProcessLocale)
{
    char const* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string the pointer leads to.
    std::string const saved = old ? old : "C";
    // German writes a decimal comma, so a conversion that followed the process locale would stop
    // at the point in "2.5". Where the locale is not installed, setlocale returns null and changes
    // nothing.
    bool const german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    double v = 0;
    EXPECT_EQ(QRVStringU::ToDouble("2.5", v), 1);
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(QRVStringU::FromDouble(0.5).Std(), "0.5");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!german)
        GTEST_LOG_(INFO) << "no German locale installed: checked in the C locale only";
}

// A number with more than six digits before the point gets an exponent, so 1e6 becomes "1e+06",
// and trailing zeros are dropped, so 3.0 becomes "3".
TEST(QRVString, FromDoubleWritesSixSignificantDigits)
{
    struct Case {
        double value;
        char const* text;
    } const cases[] = {
        {3.0, "3"}, {0.5, "0.5"}, {1e6, "1e+06"}, {3.14159265, "3.14159"}, {1234567, "1.23457e+06"},
        {0.1234567, "0.123457"}, {-2, "-2"}, {1.0 / 3, "0.333333"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(QRVStringU::FromDouble(c.value).Std(), c.text) << c.value;
}

TEST(QRVString, HashAndBuckets)
{
    EXPECT_EQ(hcode("a"), 97);
    EXPECT_EQ(hcode("ab"), 292);
    // The two values above fit a sum doubled before each character is added: 97 * 2 + 98 = 292. At
    // that rate 25 letters z (122) come to 122 * (2^25 - 1) = 4093640582, beyond a 32-bit int, and
    // the hash turns negative; 24 would still fit.
    std::string const longName(25, 'z');
    EXPECT_LT(hcode(longName.c_str()), 0);
    QRVHashTable<QRVVariable> table(433);
    // In C++ the remainder of a negative number is not positive, so Bucket has to bring such a
    // hash into 0 to 432 before it can serve as an index.
    int const bucket = table.Bucket(longName.c_str());
    EXPECT_GE(bucket, 0);
    EXPECT_LT(bucket, 433);
    EXPECT_EQ(table.Insert(QRVVariable(QRVString(longName), QRVString("v"))), nullptr);
    ASSERT_NE(table.Lookup(longName.c_str()), nullptr);
    EXPECT_EQ(table.Lookup(longName.c_str())->text.Std(), "v");
    // A second insert of the name returns the stored one unchanged.
    QRVVariable* again = table.Insert(QRVVariable(QRVString(longName), QRVString("w")));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text.Std(), "v");
    EXPECT_EQ(table.Lookup("Z"), nullptr);
}

// The elements of a large array (the names an index makes) keep every chain
// short, and each record keeps its address while the table grows: a token
// holds the address of its global.
TEST(QRVHashTable, ALargeArrayKeepsLookupsShortAndRecordsInPlace)
{
    // If the table stayed at 433 buckets, 50000 names would average about 115 to a chain; the
    // limit of 16 below holds only if it grows.
    QRVHashTable<QRVVariable> table(433);
    constexpr int kElements = 50000;
    std::vector<QRVVariable*> kept;
    for (int i = 1; i <= kElements; ++i) {
        QRVString const name("a." + std::to_string(i));
        ASSERT_EQ(table.Insert(QRVVariable(name, QRVString("v"))), nullptr);
        if (i % 500 == 0)
            kept.push_back(table.Lookup(name));
    }
    EXPECT_EQ(table.Count(), std::size_t(kElements));
    EXPECT_LE(table.Longest(), 16);
    for (std::size_t k = 0; k < kept.size(); ++k)
        EXPECT_EQ(table.Lookup(QRVString("a." + std::to_string((k + 1) * 500))), kept[k]) << k;
    EXPECT_EQ(table.Lookup("a.0"), nullptr);
}

TEST(QRVDynArray, AppendKeepsNamesUniqueAndGrowsBySixteen)
{
    QRVDynArray<QRVVariable> array;
    EXPECT_EQ(array.Capacity(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(array.Append(QRVVariable(QRVString(std::to_string(i)), QRVString("t"))), nullptr);
    EXPECT_EQ(array.Capacity(), 16);
    int index = -1;
    // The array is full here, yet a name already present is answered with its stored record and
    // place, and nothing is added.
    QRVVariable* existing = array.Append(QRVVariable(QRVString("3"), QRVString("other")), &index);
    ASSERT_NE(existing, nullptr);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(existing->text.Std(), "t");
    EXPECT_EQ(array.Count(), 16);

    EXPECT_EQ(array.Append(QRVVariable(QRVString("16"), QRVString("x")), &index), nullptr);
    EXPECT_EQ(index, 16);
    EXPECT_EQ(array.Capacity(), 32);
    EXPECT_EQ(array.Count(), 17);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(array[i].name.Std(), std::to_string(i));
    EXPECT_EQ(array.Lookup(static_cast<char const*>(nullptr)), nullptr);
}

// Past a few records names are found through an index: every name of many is
// found at its place, a name given again is refused, also in a copy.
TEST(QRVDynArray, ManyNamesAreFoundAndKeptUnique)
{
    constexpr int kNames = 1000;
    QRVDynArray<QRVVariable> array;
    for (int i = 0; i < kNames; ++i)
        ASSERT_EQ(array.Append(QRVVariable(QRVString("v" + std::to_string(i)), QRVString())), nullptr) << i;
    // The copy has to find names among its own records: the comparison with &names[999] below
    // would fail if its lookups led back to the first array.
    QRVDynArray<QRVVariable> copy = array;
    for (QRVDynArray<QRVVariable>* a : {&array, &copy}) {
        QRVDynArray<QRVVariable>& names = *a;
        EXPECT_EQ(names.Count(), kNames);
        for (int i = 0; i < kNames; i += 7) {
            int index = -1;
            ASSERT_NE(names.Lookup(QRVString("v" + std::to_string(i)), &index), nullptr) << i;
            EXPECT_EQ(index, i);
        }
        EXPECT_EQ(names.Lookup("v1000"), nullptr);
        int index = -1;
        EXPECT_EQ(names.Append(QRVVariable(QRVString("v999"), QRVString("again")), &index), &names[999]);
        EXPECT_EQ(index, 999);
        EXPECT_EQ(names.Count(), kNames);
    }
}

// Push adds at the head, Enqueue at the tail, and Pop takes from the head, so 2, 1 and 3 come out
// as 1, 2, 3. The copy keeps its three elements while the original is emptied.
TEST(QRVList, StackAndQueue)
{
    QRVList<int> list;
    list.Push(2);
    list.Push(1);
    list.Enqueue(3);
    QRVList<int> copy = list;
    int v = 0;
    std::vector<int> order;
    while (list.Pop(v))
        order.push_back(v);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(list.Pop());
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Head()->value, 1);
    EXPECT_EQ(copy.Tail()->value, 3);
}
