// Headless services: see the headers beside this file.
