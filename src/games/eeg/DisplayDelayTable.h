#pragma once
// How long a shown item stays on show, by the score of the latest tick at the moment the item
// is shown (the score itself is compared, not its level):
//   up to 1 (1 included) 0.5 s; above 1 up to 2 0.75 s; above 2 up to 3 1.0 s;
//   above 3 up to 4 1.25 s; above 4 1.5 s. A band-less score of 0 gives 0.5 s.
// The planet game and the memory mole call it from their calcDelay each time they show an item.
class DisplayDelayTable {
public:
    static float Seconds(double curBrainScore);
};
