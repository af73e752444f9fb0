/*
 * Renders a report as text: a fixed 80-column header block, then the commands a ReportBatcher
 * yields batch by batch, then a footer banner. TextWriter holds the options and the write sink by
 * reference. It reuses per-column line buffers, so each row splits its cells at line breaks and
 * prints as many lines as its tallest cell. In Space mode cells are padded to the batch widths
 * with one space after each; in Tab and Comma mode each cell line is quoted or has its delimiters
 * replaced. The stop callback is checked before each row and after each summary.
 */
#include "search/reports/ReportText.h"

#include "base/text/TextLines.h"
#include "base/text/TextPadding.h"

namespace kv {

namespace {

// Rules, centred lines and the header's right-padded timestamp all use this width.
constexpr int kLineWidth = 80;
constexpr std::string_view kProgram = "Korvalder? 1.01";
constexpr std::string_view kDefaultTitle = "Korvalder? report";

class TextWriter {
public:
    TextWriter(const ReportTextOptions& options, const std::function<void(std::string_view)>& write)
        : options_(options), write_(write) {}

    void Line(std::string_view text = {}) {
        write_(text);
        write_("\r\n");
    }
    void Rule(char c) { Line(RepeatChar(c, kLineWidth)); }
    void Centred(std::string_view text) { Line(CenterText(text, kLineWidth)); }

    // One command's cells as text lines, as tall as its tallest cell. The
    // buffers stay between rows: a million rows make no allocation each.
    void Row(const std::vector<std::string>& cells, const std::vector<ReportColumn>& columns,
             const std::vector<int>& widths, bool header) {
        // The buffer only grows; slots left over from a wider earlier row are never read, since
        // the loops run to cells.size().
        if (lines_.size() < cells.size())
            lines_.resize(cells.size());
        std::size_t height = 1;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            std::vector<std::string_view>& lines = lines_[k];
            lines.clear();
            std::string_view rest = cells[k];
            // Splits at each break FindLineBreak reports; a cell with no break gives one line
            // holding the whole cell.
            for (;;) {
                const LineBreak br = FindLineBreak(rest);
                lines.push_back(rest.substr(0, br.position));
                if (br.length == 0)
                    break;
                // Steps past the break's own bytes, br.length of them, so the next line starts
                // after it.
                rest.remove_prefix(br.position + br.length);
            }
            height = std::max(height, lines.size());
        }
        const char delimiter = options_.delimiter == TextDelimiter::Tab ? '\t' : ',';
        const std::string_view replacement = options_.replacement.empty() ? "_" : std::string_view(options_.replacement);
        for (std::size_t l = 0; l < height; ++l) {
            std::string& out = line_;
            out.clear();
            for (std::size_t k = 0; k < cells.size(); ++k) {
                // A cell with fewer lines than the row height leaves its later lines blank:
                // width+1 spaces in Space mode, nothing between the delimiters otherwise.
                const bool present = l < lines_[k].size();
                // A column with no width entry gets 0, so Space mode still puts one space after
                // it.
                const int width = k < widths.size() ? widths[k] : 0;
                if (options_.delimiter == TextDelimiter::Space) {
                    if (!present) {
                        out.append(static_cast<std::size_t>(std::max(0, width + 1)), ' ');
                        continue;
                    }
                    const std::string_view text = lines_[k][l];
                    // Header cells, and cells beyond the known columns, are always left-aligned.
                    const report::Alignment align = header || k >= columns.size() ? report::Alignment::Left
                                                                                  : columns[k].align;
                    if (align == report::Alignment::Right) {
                        out += PadLeft(text, width);
                        out += ' ';
                    } else if (align == report::Alignment::Centre) {
                        out += CenterText(text, width);
                        out += ' ';
                    } else {
                        out += text;
                        // Left text is padded to width+1, for example width 5 and "abc" gets 3
                        // spaces. Text as long as width+1 or longer gets no padding and is not
                        // cut, so it pushes the later columns right.
                        if (text.size() < static_cast<std::size_t>(std::max(0, width + 1)))
                            out.append(static_cast<std::size_t>(width + 1) - text.size(), ' ');
                    }
                } else {
                    if (present)
                        out += options_.replaceDelimiters ? ReplaceDelimiterChars(lines_[k][l], delimiter, replacement)
                                                          : QuoteDelimited(lines_[k][l], delimiter);
                    // The delimiter goes between cells, never after the last one.
                    if (k + 1 < cells.size())
                        out += delimiter;
                }
            }
            out += "\r\n";
            write_(out);
        }
    }

    // Space mode maps to a space, so in the header rule each column's dashes end with that
    // column's separator.
    char DelimiterChar() const {
        switch (options_.delimiter) {
        case TextDelimiter::Tab: return '\t';
        case TextDelimiter::Comma: return ',';
        case TextDelimiter::Space: break;
        }
        return ' ';
    }

private:
    const ReportTextOptions& options_;
    const std::function<void(std::string_view)>& write_;
    std::vector<std::vector<std::string_view>> lines_;
    std::string line_;
};

}  // namespace

std::string ReplaceDelimiterChars(std::string_view text, char delimiter, std::string_view replacement) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == delimiter)
            out += replacement;
        else
            out += c;
    }
    return out;
}

std::string QuoteDelimited(std::string_view line, char delimiter) {
    if (line.find(delimiter) == std::string_view::npos && line.find('"') == std::string_view::npos)
        return std::string(line);
    std::string out = "\"";
    for (char c : line) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

bool ExportReportToText(const ReportRun& run, const ReportCells& cells, const ReportTextOptions& options,
                        const std::function<void(std::string_view)>& write,
                        const std::function<void(std::size_t rows)>& progress, const std::function<bool()>& stop) {
    TextWriter out(options, write);
    const std::string_view title = run.title.empty() ? kDefaultTitle : std::string_view(run.title);
    out.Rule('=');
    // The program name sits on the left and the timestamp is right-aligned in the rest of the 80
    // columns.
    out.Line(std::string(kProgram) + PadLeft(options.timestamp, kLineWidth - static_cast<int>(kProgram.size())));
    out.Line();
    out.Centred(title);
    out.Line();
    out.Rule('=');
    out.Line();

    // Widths are measured as a cell's longest line, which matches how Row splits cells into lines.
    ReportBatcher batcher(run, cells, [](bool, std::string_view text) { return LongestLineLength(text); });
    std::size_t rows = 0;
    bool stopped = false;
    std::vector<ReportCommand> commands;
    // Rows of the current group written: a group cut short sums only those.
    std::size_t groupWritten = 0;
    // The "---" and summary text print only when the summary section is on, but the blank line
    // after them is always written.
    auto summary = [&](const std::string& text) {
        if (options.sections.summary) {
            out.Line("---");
            out.Line(text);
        }
        out.Line();
    };
    // Each batch brings its own commands and its own column widths.
    while (!batcher.Done() && !stopped) {
        commands = batcher.FillReportCommands(stop);
        const std::vector<int>& widths = batcher.Widths();
        for (std::size_t i = 0; i < commands.size() && !stopped; ++i) {
            const ReportCommand& c = commands[i];
            switch (c.code) {
            case ReportCode::Row:
                // Nothing is written after Cancel, not even a row built before it.
                if (stop && stop()) {
                    stopped = true;
                    summary(BuildSummaryText(batcher.SummaryOf(groupWritten), run.decimalSeparator));
                    break;
                }
                out.Row(c.cells, run.columns, widths, false);
                ++rows;
                ++groupWritten;
                if (progress)
                    progress(rows);
                break;
            case ReportCode::ColumnHeader:
                // A column header starts a new group, so the count of rows written in the group
                // restarts.
                groupWritten = 0;
                if (options.sections.columnHeaders) {
                    out.Row(c.cells, run.columns, widths, true);
                    std::string rule;
                    // Each column's dashes are followed by the delimiter character, so the rule
                    // lines up with the cells below.
                    for (int w : widths)
                        rule += RepeatChar('-', w) + out.DelimiterChar();
                    out.Line(rule);
                }
                break;
            case ReportCode::Title:
                if (options.sections.title) {
                    out.Centred(title);
                    out.Line();
                }
                break;
            case ReportCode::Summary:
                summary(c.text);
                // Cancel ends the report after a group's summary, unless the last row is written.
                if (!batcher.Done() && stop && stop())
                    stopped = true;
                break;
            case ReportCode::CatalogHeading:
                out.Rule('*');
                out.Centred(c.text);
                out.Rule('*');
                out.Line();
                break;
            case ReportCode::DiskHeading: {
                out.Rule('=');
                out.Centred(c.text);
                // A DiskDetails command right after a heading is printed under it and then
                // skipped. Without one, a blank centred line keeps the block the same height.
                const bool details = i + 1 < commands.size() && commands[i + 1].code == ReportCode::DiskDetails;
                out.Centred(details ? std::string_view(commands[i + 1].text) : std::string_view());
                if (details)
                    ++i;
                out.Rule('=');
                out.Line();
                break;
            }
            case ReportCode::FolderHeading: {
                const std::string line = "Folder: " + c.text;
                out.Line(line);
                // The underline is exactly as long as the "Folder: " line above it.
                out.Line(RepeatChar('-', static_cast<int>(line.size())));
                break;
            }
            // Details print only together with their disk heading; on their own they print
            // nothing.
            case ReportCode::DiskDetails:
                break;
            }
        }
    }
    out.Rule('=');
    out.Centred(stopped ? "R E P O R T   C A N C E L E D !" : "E N D   O F   R E P O R T");
    out.Rule('=');
    // False only when a stop was seen before a row or after a summary that was not the last; a
    // stop after the final summary still counts as finished.
    return !stopped;
}

}  // namespace kv
