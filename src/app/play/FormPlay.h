#pragma once
// The steps a person takes on an application form, shared by the loan and
// the ATM card application: hand over the blank form, fill the fields the
// form marks, take and paste the photo, sign on a pad.
#include <string>

#include "app/PlaySteps.h"

namespace bank::formplay {

// The blank form to the customer; returns when the form view is open.
bool handOver(PlaySteps& play, Driver& d);
// What a person would write in entry field k, reading its label and the form.
std::string answerFor(Driver& d, int k);
// Types each field in the order the form marks them, then the return key.
bool fillFields(PlaySteps& play, Driver& d);
// The form's rewarded auto-fill when the player takes it and it is given,
// else the fields typed.
bool fillForm(PlaySteps& play, Driver& d);
// Ticks the named boxes.
bool tick(PlaySteps& play, Driver& d, std::initializer_list<const char*> boxes);
// The photo button, the camera; returns when the pasting view is open.
bool takePhoto(PlaySteps& play, Driver& d);
// The glue onto the print, the print onto the form; returns with the form back.
bool gluePhoto(PlaySteps& play, Driver& d);
// A finger line across a pad.
void drawOn(Driver& d, const std::string& pad);
// Opens a signature panel with its button, signs and presses done.
bool sign(PlaySteps& play, Driver& d, const std::string& button, const std::string& panel, const std::string& done);

}  // namespace bank::formplay
