#pragma once
// SeamCheck lists the seams of the class-wide hook tables (MainHooks, DataHooks, CommHooks, ...)
// that are still empty after the start-up's Connect* calls. An empty seam is a call that does
// nothing in the shipped game, so each one is either connected at start-up or named in the
// short list of seams left empty on purpose, with the reason.
// Use: for (const EmptySeam& s : FindEmptySeams()) if (!s.reason) ...;   LogEmptySeams();

#include <string>
#include <vector>

struct EmptySeam {
    std::string name;              // "CommHooks.ShowConfirm"
    const char* reason = nullptr;  // why it is empty on purpose; none when it should be filled
};

// Every empty member of every hook table, in table order.
[[nodiscard]] std::vector<EmptySeam> FindEmptySeams();
// Logs a warning line for each empty seam not on the list, an info line for the others;
// returns how many warnings it wrote.
int LogEmptySeams();
