// The message that tells the user what the install run could not do.
#include "FailureReport.h"

std::string DescribeFailures(const InstallFailures& failures) {
    std::string text = "Some items could not be installed:\r\n";
    std::size_t named = 0;
    for (const InstallFailure& failure : failures) {
        if (named++ == kNamedFailures) break;
        text += "\r\n" + failure.item + ": " + failure.reason;
    }
    if (failures.size() > kNamedFailures)
        text += "\r\nand " + std::to_string(failures.size() - kNamedFailures) + " more";
    return text;
}
