#pragma once
// The app's process-wide state between runs: what every test (and every fuzz input) starts from.

// Restores every process-wide static of the app to its first value.
void ResetAppState();
