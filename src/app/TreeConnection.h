#pragma once

class TApplication;
class TContentTree;

// Gives the window's content tree what it lists and whom it tells: the root's caption, the
// game's folders as places, the view cycle, and the log, where a path it cannot reach gets
// a block of its own (the path, and the entry missing from the deepest folder of it that is
// there, counted as an error). The volumes are the caller's.
void ConnectContentTree(TApplication& app, TContentTree& tree);
