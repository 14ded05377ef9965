/*
 * Turns the counts of a finished or stopped run into an exit status and one line of text. The
 * summary gathers its parts in a fixed order, joins them with semicolons, and stays empty when no
 * part applies, even if a report name is set.
 */
#include "driver/run_summary.h"

#include <vector>

namespace kavri {

namespace {

std::string counted(int32_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    // The separator depends on the text so far being non-empty, so an empty first part would leave
    // no mark; the parts passed in here all have text.
    for (const std::string& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

}  // namespace

int outcomeStatus(const RunOutcome& outcome) {
    return outcome.failed() ? 1 : 0;
}

std::string runSummary(const RunOutcome& outcome, bool stopped) {
    std::vector<std::string> parts;
    if (stopped) parts.emplace_back("run stopped");
    // Errors alone are enough for this part, so it can read "0 of 3 basins not computed (1 input
    // error)".
    if (outcome.notComputed() > 0 || outcome.inputErrors > 0 || outcome.calculationErrors > 0) {
        std::vector<std::string> errors;
        if (outcome.inputErrors > 0) {
            errors.push_back(counted(outcome.inputErrors, "input error", "input errors"));
        }
        if (outcome.calculationErrors > 0) {
            errors.push_back(
                counted(outcome.calculationErrors, "calculation error", "calculation errors"));
        }
        std::string basins = std::to_string(outcome.notComputed()) + " of " +
                             counted(outcome.basins, "basin", "basins") + " not computed";
        if (!errors.empty()) basins += " (" + joined(errors, ", ") + ")";
        parts.push_back(basins);
    }
    if (outcome.storesFailed > 0) {
        parts.push_back(counted(outcome.storesFailed, "storm not stored", "storms not stored"));
    }
    // Warnings count here just under strict, matching the "(--strict)" note that explains why they
    // matter.
    if (outcome.strict && outcome.warnings > 0) {
        parts.push_back(counted(outcome.warnings, "warning", "warnings") + " (--strict)");
    }
    if (parts.empty()) return {};
    std::string text = "kavri: " + joined(parts, "; ");
    if (!outcome.reportName.empty()) text += "; see " + outcome.reportName;
    return text;
}

}  // namespace kavri
