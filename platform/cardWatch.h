// News of cards that come and go while the window runs.
#pragma once

class Fl_Window;

namespace platform {

using CardsChanged = void (*)(void* data);

// From now on changed(data) runs in the event loop whenever cards may have come
// or gone (the mount table changed, a volume arrived or left); the window must
// be shown; a storm of changes is told a few times a second at most. A null
// changed stops that. The watch costs nothing while nothing changes.
void watchCards(Fl_Window* window, CardsChanged changed, void* data);

}  // namespace platform
