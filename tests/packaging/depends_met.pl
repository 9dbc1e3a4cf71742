#!/usr/bin/perl
# Whether a package's Depends line is met on this machine with its SDL 1.2
# packages taken away and the one named put in their place, as dpkg itself
# judges it. Exits 0 when met, 1 when not.
#   depends_met.pl DEPENDS SDL_PACKAGE|none VERSION
use strict;
use warnings;
use Dpkg::Arch qw(get_host_arch);
use Dpkg::Deps;
use Dpkg::Deps::KnownFacts;

my ($depends, $sdl, $version) = @ARGV;
my $facts = Dpkg::Deps::KnownFacts->new();
open(my $installed, '-|', 'dpkg-query', '-W', '-f',
     '${db:Status-Abbrev} ${Package} ${Version} ${Architecture} ${Multi-Arch}\n')
    or die "dpkg-query: $!";
while (my $line = <$installed>) {
    my ($status, $name, $installedVersion, $arch, $multiArch) = split ' ', $line;
    next if $status ne 'ii' or $name =~ /^libsdl1\.2/;
    $facts->add_installed_package($name, $installedVersion, $arch, $multiArch || 'no');
}
close($installed);
$facts->add_installed_package($sdl, $version, get_host_arch(), 'same') if $sdl ne 'none';
exit(deps_parse($depends)->get_evaluation($facts) ? 0 : 1);
