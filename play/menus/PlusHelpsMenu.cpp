// The lamp shop placeholder has no behaviour of its own.
#include "play/menus/PlusHelpsMenu.h"
