"""Shared pieces of the asset scripts: pictures (paint), and whatever the
vehicle generators grow into common use."""
