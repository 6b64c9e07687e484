// zeptool's table of commands, options and formats against what is written
// apart from it: the bash completion must offer, for every command and
// format, exactly the options the parser takes there (asked of real bash
// with bash-completion), and the manual page must name every row.
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <map>
#include <set>

#include "core/paths/OperationList.h"
#include "tool/CommandTable.h"
#include "tool/ToolCommandLine.h"
#include "tool/ToolErrors.h"

namespace {

using Words = std::vector<std::string>;

// A value each option takes, for the parser's side; a new option needs one
// here. --format gets the format of the row, import's --curve its own kind.
const std::map<zeptool::Option, std::string> Samples{
    {zeptool::Option::Output, "o2.zep"},
    {zeptool::Option::Size, "9x9"},
    {zeptool::Option::Border, "3"},
    {zeptool::Option::Settings, "z.ini"},
    {zeptool::Option::Speed, "2"},
    {zeptool::Option::Name, "lap"},
    {zeptool::Option::Json, ""},
    {zeptool::Option::Loop, ""},
    {zeptool::Option::Format, ""},
    {zeptool::Option::Curve, "catmull-rom"},
    {zeptool::Option::Background, "p.png"},
    {zeptool::Option::Dim, "5"},
    {zeptool::Option::Embed, ""},
    {zeptool::Option::Origin, "picture"},
    {zeptool::Option::InPlace, ""},
};

// A command line each command takes as it stands, to which one option at a
// time is added; a new command needs one here.
const std::map<std::string, Words> Bases{
    {"info", {"a.zep"}},
    {"render", {"a.zep", "-o", "o.png"}},
    {"play", {"a.zep"}},
    {"edit", {"a.zep", "-o", "o.zep", "--reverse"}},
    {"join", {"a.zep", "b.zep", "-o", "o.zep"}},
};

// Gives the spellings under which an option can be typed, the long one first: a long name x and a
// short name y give {"--x", "-y"}. The completion test tries the first one in the parser, so a row
// needs at least one name.
std::vector<std::string> NamesOf(const zeptool::OptionRow& row) {
    std::vector<std::string> names;
    if (row.LongName) names.push_back(std::string("--") + row.LongName);
    if (row.ShortName) names.push_back(std::string("-") + row.ShortName);
    return names;
}

// Runs the completion script in bash for one unfinished line and returns what it prints, one
// candidate a line. A failure comes back as a single entry in angle brackets, so that a later
// comparison fails and shows the cause; an empty list would look like a completion with nothing to
// offer. *skipped is left untouched when bash does not end in time, so the caller sets it to false
// first.
QStringList Candidates(const std::string& line, bool* skipped) {
    QProcess bash;
    bash.start("bash", {COMPLETE_LINE, COMPLETION_FILE, QString::fromStdString(line)});
    if (!bash.waitForFinished(60000)) return {"<bash did not end>"};
    *skipped = bash.exitCode() == 77;
    // Exit status 77 ends here too, with *skipped already true; callers therefore look at skipped
    // before they compare the list.
    if (bash.exitCode() != 0) return {"<exit " + QString::number(bash.exitCode()) + ">"};
    // The last newline would leave an empty piece behind it; "a\nb\n" gives two candidates, not
    // three.
    return QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// A space follows the last word too, so a "-" put after the text stands as a word of its own:
// "zeptool info a.zep -". Nothing is quoted, so the words must hold no spaces.
QString Joined(const Words& words) {
    QString text;
    for (const std::string& word : words) text += QString::fromStdString(word) + ' ';
    return text;
}

}  // namespace

// The expectations are built in loops over zeptool's own tables, so a new row is tested as soon as
// it is there; Samples and Bases are the two lists kept by hand, and a row missing from them fails
// the test.
class TestCommandTable : public QObject {
    Q_OBJECT

private slots:
    // Each line is a command with its files and the options that fix its
    // format; what may be added after it is what the parser takes.
    void completionOffersWhatTheParserTakes_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QString>("format");
        const auto add = [](const std::string& command, const Words& base, const std::string& format) {
            QStringList words;
            for (const std::string& word : base) words << QString::fromStdString(word);
            QTest::addRow("%s %s", command.c_str(), qPrintable(Joined(base)))
                << QString::fromStdString(command) << words << QString::fromStdString(format);
        };
        for (const zeptool::CommandRow& row : zeptool::CommandTable()) {
            const std::string name = row.Name;
            if (row.Id == zeptool::Command::Export) {
                for (const zeptool::FormatRow& format : zeptool::FormatTable()) {
                    if (!format.Write) continue;
                    // Export learns its format from --format or from the ending of the output
                    // name; there is a row for both ways, because the options offered must follow
                    // the format in either case.
                    add(name, {"a.zep", "--format", format.Name}, format.Name);
                    for (const std::string& ending : format.WrittenEndings)
                        add(name, {"a.zep", "-o", "x" + ending}, format.Name);
                }
            } else if (row.Id == zeptool::Command::Import) {
                for (const zeptool::FormatRow& format : zeptool::FormatTable()) {
                    if (!format.Read) continue;
                    // Import is refused without -o, so its lines carry one; a base line that does
                    // not parse would fail the test at its start.
                    add(name, {"a.zep", "--format", format.Name, "-o", "o.zep"}, format.Name);
                    for (const std::string& ending : format.ReadEndings)
                        add(name, {"a" + ending, "-o", "o.zep"}, format.Name);
                }
            } else if (Bases.count(name)) {
                // These commands have no format of their own to test, so the column stays empty.
                add(name, Bases.at(name), "");
                // edit takes the canvas only to clip to.
                if (row.Id == zeptool::Command::Edit) add(name, {"a.zep", "-o", "o.zep", "--clip"}, "");
            } else {
                // QFAIL returns from this function, so no rows are added for the commands after
                // this one.
                QFAIL(qPrintable("no command line for " + QString::fromStdString(name) + " in Bases"));
            }
        }
    }
    // Adds one option at a time to the row's line and asks the parser whether it takes the result.
    // The names of those taken, sorted, must equal what bash offers when a "-" is typed after the
    // same line.
    void completionOffersWhatTheParserTakes() {
        QFETCH(QString, command);
        QFETCH(QStringList, base);
        QFETCH(QString, format);
        Words line{command.toStdString()};
        for (const QString& word : base) line.push_back(word.toStdString());
        // A UsageError counts as a refusal; another exception leaves the lambda and fails the
        // test, so that it is not taken for an answer.
        const auto parses = [](const Words& words) {
            try {
                zeptool::ParseCommandLine(words);
                return true;
            } catch (const zeptool::UsageError&) {
                return false;
            }
        };
        // A line that is wrong by itself would make each added option look refused, and the
        // expected list would come out empty for a reason that has nothing to do with the options.
        QVERIFY2(parses(line), qPrintable(Joined(line)));

        QStringList expected;
        for (const zeptool::OptionRow& row : zeptool::OptionTable()) {
            // Skipped here means not expected: a completion that offers these two after a command
            // fails the comparison.
            if (row.Id == zeptool::Option::Help || row.Id == zeptool::Option::Version) continue;
            const std::vector<std::string> names = NamesOf(row);
            // Whole words are compared, so the base lines must write an option and its value
            // apart: "--format=csv" would not be recognised as given. A "-o" on the line drops the
            // long spelling of the same option as well.
            if (std::any_of(line.begin(), line.end(), [&](const std::string& word) {
                    return std::find(names.begin(), names.end(), word) != names.end();
                }))
                continue;  // given once already
            // Checked before at() is called, which would throw and not name the option that needs
            // a sample.
            QVERIFY2(Samples.count(row.Id), qPrintable(QString("no sample value for --") + row.LongName));
            Words with = line;
            // The parser is asked about one spelling, and its answer stands for the others.
            with.push_back(names.front());
            if (row.ValueName) {
                std::string value = Samples.at(row.Id);
                // A row with a format gets that same format, so that --format does not contradict
                // the ending already on the line.
                if (row.Id == zeptool::Option::Format) value = format.isEmpty() ? "csv" : format.toStdString();
                if (row.Id == zeptool::Option::Curve && command == "import") value = "sample:2";
                with.push_back(value);
            }
            if (parses(with))
                for (const std::string& name : names) expected << QString::fromStdString(name);
        }
        // The operations are expected by name without asking the parser, and one that is already
        // on the line stays in the list.
        const bool edits = command == "edit";
        if (edits)
            for (const std::string& name : zeptra::OperationNames()) expected << QString::fromStdString(name);
        // The lists are compared entry by entry, and the offered one is taken as it comes, so the
        // script has to print its candidates in this sort order.
        expected.sort();

        bool skipped = false;
        const QStringList offered = Candidates("zeptool " + Joined(line).toStdString() + "-", &skipped);
        if (skipped) QSKIP("bash-completion is not installed");
        QCOMPARE(offered, expected);
    }

    // --format's values are the table's, for each command that takes it.
    void formatValues() {
        for (const zeptool::Command command : {zeptool::Command::Export, zeptool::Command::Import}) {
            QStringList expected;
            for (const zeptool::FormatRow& format : zeptool::FormatTable())
                if (command == zeptool::Command::Import ? format.Read != nullptr : format.Write != nullptr)
                    expected << format.Name;
            expected.sort();
            bool skipped = false;
            const std::string name = zeptool::RowOf(command).Name;
            // The line ends in a space, so the word to complete is still empty and the whole set
            // of values is asked for.
            const QStringList offered = Candidates("zeptool " + name + " a.zep --format ", &skipped);
            if (skipped) QSKIP("bash-completion is not installed");
            QCOMPARE(offered, expected);
        }
    }

    // The manual page names every command, option, format and name ending.
    void manualPageNamesEveryRow() {
        QFile file(MAN_PAGE);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        // Gathered first and reported together, so one run shows all the names the page lacks.
        QStringList missing;
        const auto need = [&](const QString& text) {
            if (!page.contains(text)) missing << text;
        };
        for (const zeptool::CommandRow& row : zeptool::CommandTable()) {
            need(QString("*zeptool %1*").arg(row.Name));
            // The newline before the name asks for a line that begins with the command, followed
            // by an underscored word; a mention inside a sentence does not count.
            need(QString("\n*%1* _").arg(row.Name));
        }
        // Both spellings of an option have to be there, each between its own pair of asterisks.
        for (const zeptool::OptionRow& row : zeptool::OptionTable())
            for (const std::string& name : NamesOf(row)) need(QString("*%1*").arg(QString::fromStdString(name)));
        for (const zeptool::FormatRow& row : zeptool::FormatTable()) {
            need(QString("_%1_").arg(row.Name));
            for (const std::string& ending : row.WrittenEndings)
                need(QString("*%1*").arg(QString::fromStdString(ending)));
            for (const std::string& ending : row.ReadEndings) need(QString("*%1*").arg(QString::fromStdString(ending)));
        }
        for (const std::string& name : zeptra::OperationNames())
            need(QString("*%1*").arg(QString::fromStdString(name)));
        QVERIFY2(missing.isEmpty(), qPrintable("the manual page does not name " + missing.join(", ")));
    }
};

// No window is opened, so an application without a GUI is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestCommandTable)
#include "test_command_table.moc"
