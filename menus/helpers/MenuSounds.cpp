/*
 * Plays the shared menu click, or nothing while no Sound instance exists.
 */
#include "menus/helpers/MenuSounds.h"

#include "core/media/Sound.h"

namespace game {

void MenuSounds::PlayClick() {
    if (Sound* sound = Sound::Instance()) sound->PlayEffect(CLICK, CLICK_VOLUME, Sound::PLAY_ONE_SOURCE);
}

}  // namespace game
