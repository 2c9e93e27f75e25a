#pragma once
// What a follower does at the end of its path.
enum class EndOfPathInstruction { Loop = 0, Reverse = 1, Stop = 2 };
