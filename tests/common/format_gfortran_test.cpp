// The engine against gfortran as an oracle: random floats, doubles and
// integers are written by a Fortran program (ROUND='COMPATIBLE') and by the
// engine with the same formats, and the records must be equal. Skipped when
// gfortran is not on the PATH.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/format.h"

namespace kavri {
namespace {

namespace fs = std::filesystem;

// Compares two writers on the same bits: random values go to text files as integer bit patterns, a
// generated Fortran program turns them back into numbers and writes one record for each, and the
// engine's records are then compared with those lines by position. Each format and its item count
// are defined once and used on both sides, so the two cannot drift apart. The data files and the
// program must be written before the command runs, and the output files are read only after it
// succeeds.
struct OracleFormat {
    const char* text;
    // Must equal the number of descriptors that take data, not counting the '|' literals. One too
    // many would start a second record, and one too few would leave the last descriptor untested.
    int items;  // data descriptors, each given the same value
};

// Scale factors persist within one statement, hence the explicit 0P.
const OracleFormat kRealFormat{
    "(F8.2,'|',F10.4,'|',F6.3,'|',F4.2,'|',F3.0,'|',F5.1,'|',F12.6,'|',F40.30,'|',E12.4,'|',"
    "E10.3,'|',E14.6E3,'|',D15.7,'|',1PE13.5,'|',-1PE11.3,'|',2PF14.3,'|',0PF12.0,'|',SP,F9.3)",
    17};
const OracleFormat kDoubleFormat{
    "(F30.20,'|',E26.17,'|',E25.16E3,'|',F12.3,'|',1PE24.15,'|',0PF8.0,'|',D12.3)", 7};
// I8.5 pads to five digits, so 7 gives three blanks and 00007. I11.11 has no room for a sign, so a
// negative value fills it with asterisks. SS ends the plus sign that SP turned on for I6.
const OracleFormat kIntegerFormat{"(I12,'|',I8.5,'|',I3,'|',SP,I6,'|',SS,I11.11)", 5};

// Owns a directory with a random name, so that runs at the same time do not share files. It is
// removed with the object, which must therefore outlive every use of its path.
class TempDir {
  public:
    TempDir() {
        std::random_device seed;
        path_ = fs::path(::testing::TempDir()) / ("kavri_format_oracle_" + std::to_string(seed()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The overload with an error code does not throw for a file system error, which would end
        // the program if it left a destructor. A directory that cannot be removed is left behind.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The three parts have one shape: read the count, then for each value read its bits, restore the
// number with transfer and write it. The implied loop over k repeats the value once for each
// descriptor. Rounding 'compatible' takes ties away from zero, so 0.125 in F8.2 ends in 0.13. The
// formats stand between double quotes in the Fortran source and so must contain none.
std::string fortranProgram() {
    std::ostringstream f;
    f << "program oracle\n"
         "  implicit none\n"
         "  integer :: n, i, k\n"
         "  integer(4) :: b4\n"
         "  integer(8) :: b8\n"
         "  real(4) :: x\n"
         "  real(8) :: y\n"
         "  open(10, file='reals.txt', status='old')\n"
         "  open(11, file='reals.out', status='replace', round='compatible')\n"
         "  read(10,*) n\n"
         "  do i = 1, n\n"
         "    read(10,*) b4\n"
         "    x = transfer(b4, x)\n"
         "    write(11, \""
      << kRealFormat.text << "\") (x, k = 1, " << kRealFormat.items
      << ")\n"
         "  end do\n"
         "  open(12, file='doubles.txt', status='old')\n"
         "  open(13, file='doubles.out', status='replace', round='compatible')\n"
         "  read(12,*) n\n"
         "  do i = 1, n\n"
         "    read(12,*) b8\n"
         "    y = transfer(b8, y)\n"
         "    write(13, \""
      << kDoubleFormat.text << "\") (y, k = 1, " << kDoubleFormat.items
      << ")\n"
         "  end do\n"
         "  open(14, file='integers.txt', status='old')\n"
         "  open(15, file='integers.out', status='replace')\n"
         "  read(14,*) n\n"
         "  do i = 1, n\n"
         "    read(14,*) b4\n"
         "    write(15, \""
      << kIntegerFormat.text << "\") (b4, k = 1, " << kIntegerFormat.items
      << ")\n"
         "  end do\n"
         "end program\n";
    return f.str();
}

// Floats that exercise rounding: plain decimals, exact binary ties, values
// near decimal ties, arbitrary bit patterns, halves, and the extremes.
std::vector<float> randomFloats(std::mt19937_64& random) {
    // Infinities, NaN and zero enter only through this list, since the loop below drops them.
    std::vector<float> values{0.5f,
                              1.5f,
                              -2.5f,
                              0.125f,
                              -0.375f,
                              0.0625f,
                              1.0e-7f,
                              0.0f,
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::denorm_min()};
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> decade(-8, 9), shift(0, 12), decimals(1, 4);
    std::uniform_int_distribution<int32_t> numerator(0, 1 << 20), small(-1000, 1000);
    std::uniform_int_distribution<uint32_t> bits;
    // n counts attempts, not accepted values: after a dropped value the next kind is tried, until
    // the list holds 3000 with the fixed ones.
    for (int n = 0; values.size() < 3000; ++n) {
        const bool negative = (random() & 1) != 0;
        float v = 0.0f;
        switch (n % 5) {
            case 0:
                v = static_cast<float>(unit(random) * std::pow(10.0, decade(random)));
                break;
            case 1:
                // The numerator is at most 2^20 and fits a float exactly, so the quotient is exact
                // too: 5 with shift 3 is 0.625, a true tie at two decimals.
                v = std::ldexp(static_cast<float>(numerator(random)), -shift(random));
                break;
            case 2: {
                const double step = std::pow(10.0, -decimals(random));
                // With numerator 12345 and two decimals this is 123.455, a tie in decimal. The
                // nearest float lies slightly to one side, and the digits must follow that binary
                // value.
                v = static_cast<float>((numerator(random) % 100000 + 0.5) * step);
                break;
            }
            case 3:
                v = std::bit_cast<float>(bits(random));
                break;
            default:
                // Runs from -999.5 to 1000.5, each an exact tie for F3.0 and F12.0.
                v = static_cast<float>(small(random)) + 0.5f;
                break;
        }
        // The test comes before the sign is applied, because negating a drawn zero would make
        // -0.0.
        if (!std::isfinite(v) || v == 0.0f) continue;  // -0.0 differs on purpose
        values.push_back(negative ? -v : v);
    }
    return values;
}

std::vector<double> randomDoubles(std::mt19937_64& random) {
    std::vector<double> values{0.0, 0.125, 2.5, -0.05, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::denorm_min(),
                               // Edges of the integer route of Fw.d: ties, and
                               // the scaled value at 2^52 for F8.0, F12.3, F30.20.
                               -2.5, 0.5, 1.5, 0.0625, 4503599627370495.5, 4503599627370496.0,
                               4503599627370.4955, 4503599627370.496, 4.503599627370495e-5,
                               4.503599627370497e-5, 1e-20};
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> decade(-20, 20), shift(0, 40);
    std::uniform_int_distribution<uint64_t> bits;
    for (int n = 0; values.size() < 1000; ++n) {
        double v = 0.0;
        if (n % 3 == 0) {
            v = unit(random) * std::pow(10.0, decade(random));
        } else if (n % 3 == 1) {
            // Dropping 11 bits leaves 53, as many as a double holds, so the conversion is exact
            // and the result is below 1.
            v = std::ldexp(static_cast<double>(bits(random) >> 11), -53 - shift(random));
        } else {
            v = std::bit_cast<double>(bits(random));
        }
        if (!std::isfinite(v) || v == 0.0) continue;
        values.push_back((random() & 1) != 0 ? -v : v);
    }
    return values;
}

std::vector<int32_t> randomIntegers(std::mt19937_64& random) {
    std::vector<int32_t> values{0, 1, -1, std::numeric_limits<int32_t>::max(),
                                std::numeric_limits<int32_t>::min()};
    // The small range lies around the limit of I3, where 999 fits but 1000 and -100 become
    // asterisks.
    std::uniform_int_distribution<int32_t> any, small(-2000, 2000);
    while (values.size() < 500) values.push_back(values.size() % 2 ? any(random) : small(random));
    return values;
}

// Writes the count, then each value's bits as a decimal integer, so no rounding in the text can
// change the input. Bits must have the size of T and be signed, as Fortran integers are: -2.5f is
// written as -1071644672.
template <class Bits, class T>
void writeData(const fs::path& file, const std::vector<T>& values) {
    std::ofstream out(file);
    out << values.size() << '\n';
    for (T v : values) out << std::bit_cast<Bits>(v) << '\n';
}

// Keeps the blanks of each line, since records are compared in full. A file that cannot be opened
// gives no lines, which the size check in countMismatches reports.
std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

template <class T>
int countMismatches(const OracleFormat& oracle, const std::vector<T>& values,
                    const std::vector<std::string>& reference) {
    EXPECT_EQ(reference.size(), values.size()) << oracle.text;
    const Format format = Format::constant(oracle.text);
    int mismatches = 0;
    for (std::size_t i = 0; i < values.size() && i < reference.size(); ++i) {
        const std::vector<OutValue> items(static_cast<std::size_t>(oracle.items), values[i]);
        const std::vector<std::string> records = format.write(items);
        // A value must give exactly one record; more or fewer count as a mismatch even if the
        // first is equal.
        if (records.size() == 1 && records[0] == reference[i]) continue;
        // Only the first ten are printed for a format, but the count goes on to the end.
        if (++mismatches <= 10) {
            ADD_FAILURE() << "value " << values[i] << " (bits "
                          << std::bit_cast<std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>>(
                                 values[i])
                          << ")\n  gfortran: " << reference[i]
                          << "\n  engine:   " << (records.empty() ? "" : records[0]);
        }
    }
    return mismatches;
}

TEST(FormatOracle, AgreesWithGfortran) {
    if (std::system("command -v gfortran > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "gfortran not found on PATH";
    }
    TempDir dir;
    // The seed is fixed and the three lists draw from one generator in turn, so changing how many
    // numbers one list draws changes the lists after it.
    std::mt19937_64 random(20240601);
    const std::vector<float> floats = randomFloats(random);
    const std::vector<double> doubles = randomDoubles(random);
    const std::vector<int32_t> integers = randomIntegers(random);
    writeData<int32_t>(dir.path() / "reals.txt", floats);
    writeData<int64_t>(dir.path() / "doubles.txt", doubles);
    writeData<int32_t>(dir.path() / "integers.txt", integers);
    // The temporary stream is closed at the end of this statement, so the source is complete on
    // disk before the compiler reads it.
    std::ofstream(dir.path() / "oracle.f90") << fortranProgram();

    // The program opens its files by bare name and so must run inside the directory. The line
    // length option is needed because the write statement with the REAL format is longer than the
    // 132 columns allowed by default.
    const std::string command = "cd '" + dir.path().string() +
                                "' && gfortran -ffree-line-length-none -o oracle oracle.f90 "
                                "&& ./oracle";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    EXPECT_EQ(countMismatches(kRealFormat, floats, readLines(dir.path() / "reals.out")), 0);
    EXPECT_EQ(countMismatches(kDoubleFormat, doubles, readLines(dir.path() / "doubles.out")), 0);
    EXPECT_EQ(countMismatches(kIntegerFormat, integers, readLines(dir.path() / "integers.out")), 0);
}

}  // namespace
}  // namespace kavri
