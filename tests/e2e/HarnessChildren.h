// The end-to-end harness's child processes: those it started, whose end their
// starter collects, and the orphans of Wine it adopts and reaps.
#pragma once

#include <sys/types.h>

#include <string>

// Marks a process the harness started: EndPrefixProcesses leaves it alone.
void Started(pid_t child);
// Forgets a started process whose end was collected.
void Reaped(pid_t child);
// Blocks until a started process has ended, and forgets it.
void Reap(pid_t child);
// Makes this process the subreaper of the orphans its children leave.
void AdoptOrphans();
// Kills every process of the prefix at `prefix` but its Wine server, and reaps
// the orphans among them.
void EndPrefixProcesses(const std::string& prefix);
