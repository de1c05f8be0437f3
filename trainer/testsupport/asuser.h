#pragma once

#include <functional>

// Runs `body` as a user without root's rights, so permission checks apply as they do for
// a learner: as root in a forked child that has switched to the unprivileged "nobody"
// account, otherwise directly. Returns what `body` returned, or -1 when the child could
// not switch users or ended abnormally. The child shares nothing back but that number,
// so the body reports its findings as distinct codes. Everything the body touches must
// be reachable by "nobody" (make a test directory world-accessible first).
int runAsUnprivileged(const std::function<int()> &body);
