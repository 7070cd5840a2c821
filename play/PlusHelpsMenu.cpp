// The lamp shop placeholder has no behaviour of its own.
#include "play/PlusHelpsMenu.h"
