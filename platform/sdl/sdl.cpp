// Real window, text and pictures on SDL2.
